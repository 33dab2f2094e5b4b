// The 50 tables of the data folder, one namespace each in the rebuild order: the named columns
// of the record string, the .dbf fields, the index tags and the table entry for tables().
// Every field is text; names are the .dbf field names, or the field's own name cut to at most
// 10 characters where it is no .dbf field (an overlay, or part of a larger .dbf field).
#pragma once

#include "shared/schema/Schema.h"

namespace shared::schema {

// clang-format off
// 1 adjust: customer account adjustments (invoice corrections, opening balances, discounts, penalty
// interest, bad debts).
namespace adjust {
inline constexpr int kWidth = 56;
inline constexpr Col CUSTCODE{2, 4};  // customer code; "0000" in a freed record
inline constexpr Col DATE{6, 8};  // yyyymmdd; "00000000" in a freed record
inline constexpr Col ADJTOTAL{14, 8};  // signed total incl. GST, money text 8
inline constexpr Col ADJREASON{22, 19};  // reason, blank-padded
// "I" invoice over/undercharge, "O" opening balance, "D" discount, "P" penalty interest, "B" bad
// debt
inline constexpr Col ADJTYPE{41, 1};
inline constexpr Col NUM{42, 7};  // adjustment number, right-justified (number.dat record 3)
inline constexpr Col ADJGST{49, 8};  // GST included, money text 8 (user's sign)
inline constexpr DbfField kFields[] = {
  {"CUSTCODE", 4}, {"DATE", 8}, {"ADJTOTAL", 8}, {"ADJREASON", 19}, {"ADJTYPE", 1}, {"NUM", 7},
  {"ADJGST", 8},
};
inline constexpr TagSpec kTags[] = {
    {"CUST", "CUSTCODE+DATE+NUM", kNotDeleted},
    {"DATE", "DATE+NUM", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CUSTCODE", CUSTCODE}, {"DATE", DATE}, {"ADJTOTAL", ADJTOTAL}, {"ADJREASON", ADJREASON},
  {"ADJTYPE", ADJTYPE}, {"NUM", NUM}, {"ADJGST", ADJGST},
};
inline constexpr Table kTable{1, "adjust", "adjust", kWidth, kFields, kTags, kColumns};
}  // namespace adjust

// 2 cmessage: messages printed for a customer, permanent or for one day.
namespace cmessage {
inline constexpr int kWidth = 104;
inline constexpr Col CODE{2, 4};  // customer code
inline constexpr Col MSGTEXT{6, 96};  // message text, blank-padded
// 3 blanks = permanent message; daily message: coded date chr(year-1936)+chr(64+month)+chr(64+day)
inline constexpr Col FILL{102, 3};
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"MSGTEXT", 96}, {"FILL", 3},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+FILL", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"MSGTEXT", MSGTEXT}, {"FILL", FILL},
};
inline constexpr Table kTable{2, "cmessage", "cmessage", kWidth, kFields, kTags, kColumns};
}  // namespace cmessage

// 3 corder: standing orders: standard and temporary quantities per customer, product and weekday.
namespace corder {
inline constexpr int kWidth = 72;
inline constexpr Col CUSTCODE{2, 4};  // customer code; "0000" in a freed record
inline constexpr Col PRODCODE{6, 4};  // product code; "0000" in a freed record
// standard quantity day d, whole number right-justified; 3 blanks none
inline constexpr ColArray STDQTY{10, 3, 3, 7};
// "1" stopped indefinitely; "0"/blank active; "X" no delivery in temporary period; "D" only during
// a save
inline constexpr Col ORDEROFF{31, 1};
inline constexpr ColArray TEMPQTY{32, 3, 3, 7};  // temporary quantity day d, as StdQty
inline constexpr Col TEMPFROM{53, 8};  // first day of temporary order, yyyymmdd; blanks none
inline constexpr Col TEMPTO{61, 8};  // last day of temporary order, yyyymmdd; blanks none
// "1" parity-1 weeks, "2" parity-2 weeks, "3" every week; "0"/blank = every week
inline constexpr Col WEEKCODE{69, 1};
// "1": TempFrom-TempTo is a holiday (older data; never written "1" now)
inline constexpr Col HOLIDAYMK{70, 1};
inline constexpr DbfField kFields[] = {
  {"CUSTCODE", 4}, {"PRODCODE", 4}, {"STDQTY1", 3}, {"STDQTY2", 3}, {"STDQTY3", 3}, {"STDQTY4", 3},
  {"STDQTY5", 3}, {"STDQTY6", 3}, {"STDQTY7", 3}, {"ORDEROFF", 1}, {"TEMPQTY1", 3}, {"TEMPQTY2", 3},
  {"TEMPQTY3", 3}, {"TEMPQTY4", 3}, {"TEMPQTY5", 3}, {"TEMPQTY6", 3}, {"TEMPQTY7", 3},
  {"TEMPFROM", 8}, {"TEMPTO", 8}, {"WEEKCODE", 1}, {"HOLIDAYMK", 1}, {"FILLER1", 2},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CUSTCODE+PRODCODE", ""},
    {"PROD", "PRODCODE", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"CUSTCODE", CUSTCODE}, {"PRODCODE", PRODCODE}, {"STDQTY", STDQTY}, {"ORDEROFF", ORDEROFF},
  {"TEMPQTY", TEMPQTY}, {"TEMPFROM", TEMPFROM}, {"TEMPTO", TEMPTO}, {"WEEKCODE", WEEKCODE},
  {"HOLIDAYMK", HOLIDAYMK},
};
inline constexpr Table kTable{3, "corder", "corder", kWidth, kFields, kTags, kColumns};
}  // namespace corder

// 4 comments: numbered invoice messages.
namespace comments {
inline constexpr int kWidth = 100;
inline constexpr Col MSGNUM{2, 2};  // message number, right-justified (" 1".."99")
inline constexpr Col MSGTEXT{4, 96};  // message, blank-padded
inline constexpr DbfField kFields[] = {
  {"MSGNUM", 2}, {"MSGTEXT", 96}, {"FILLER1", 1},
};
inline constexpr TagSpec kTags[] = {
    {"MSGNUM", "MSGNUM", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"MSGNUM", MSGNUM}, {"MSGTEXT", MSGTEXT},
};
inline constexpr Table kTable{4, "comments", "comments", kWidth, kFields, kTags, kColumns};
}  // namespace comments

// 5 cpayment: customer payments.
namespace cpayment {
inline constexpr int kWidth = 36;
inline constexpr Col CUSTCODE{2, 4};  // customer code; zeros in a freed record
inline constexpr Col DATE{6, 8};  // payment date yyyymmdd
inline constexpr Col PAYAMOUNT{14, 8};  // amount, money text 8
// chr("0"+type index): "0" Cash .. "6" Unspecified; "/" none selected
inline constexpr Col PAYTYPE{22, 1};
inline constexpr Col PAYNUM{23, 7};  // payment number right-justified (number.dat record 2)
inline constexpr Col PAYREF{30, 1};  // reference letter grouping payments
inline constexpr Col RECEIPTNO{31, 6};  // receipt number, blank-padded
inline constexpr DbfField kFields[] = {
  {"CUSTCODE", 4}, {"DATE", 8}, {"PAYAMOUNT", 8}, {"PAYTYPE", 1}, {"PAYNUM", 7}, {"PAYREF", 1},
  {"RECEIPTNO", 6},
};
inline constexpr TagSpec kTags[] = {
    {"CUST", "CUSTCODE+DATE+PAYNUM", kNotDeleted},
    {"DATE", "DATE", kNotDeleted},
    {"PAYNUM", "PAYNUM", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"CUSTCODE", CUSTCODE}, {"DATE", DATE}, {"PAYAMOUNT", PAYAMOUNT}, {"PAYTYPE", PAYTYPE},
  {"PAYNUM", PAYNUM}, {"PAYREF", PAYREF}, {"RECEIPTNO", RECEIPTNO},
};
inline constexpr Table kTable{5, "cpayment", "cpayment", kWidth, kFields, kTags, kColumns};
}  // namespace cpayment

// 6 credit: credits given to customers for returned or faulty products.
namespace credit {
inline constexpr int kWidth = 44;
inline constexpr Col CODE{2, 4};  // customer code
inline constexpr Col DATE{6, 8};  // date of the credit yyyymmdd
inline constexpr Col PRODCODE{14, 4};  // product code
inline constexpr Col QTY{18, 3};  // quantity credited, right-justified
// "LD"+cents (2), else first 4 chars of percentage money text 5 (no discount " 0.0")
inline constexpr Col LINEDISC{21, 4};
inline constexpr Col PRICESCHED{25, 1};  // price schedule digit
inline constexpr Col TAXONSCHED{26, 1};  // tax schedule digit, "N" exempt
inline constexpr Col DELIVDATE{27, 8};  // delivery date the credit refers to, yyyymmdd
inline constexpr Col INVCON{35, 1};  // customer invoice-period digit; above "7" contract
// fixed unit price (money text 6) if special price > 0.03; else contract
// "*"+cents(2)+contra(1)+hundredths(2); else "D"+percentage (money text 5)
inline constexpr Col PRICEOVER{36, 6};
inline constexpr Col TRUCK{42, 2};  // truck, right-justified
inline constexpr Col CREDITTYPE{44, 1};  // digit "0"-"7" position in the credit-type list
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"PRODCODE", 4}, {"QTY", 3}, {"LINEDISC", 4}, {"PRICESCHED", 1},
  {"TAXONSCHED", 1}, {"DELIVDATE", 8}, {"INVCON", 1}, {"PRICEOVER", 6}, {"TRUCK", 2},
  {"CREDITTYPE", 1},
};
inline constexpr TagSpec kTags[] = {
    {"CUST", "CODE+DATE+PRODCODE+TRUCK", kNotDeleted},
    {"PROD", "PRODCODE+DATE", ""},
    {"INVCON", "INVCON+DATE", kNotDeleted},
    {"CUSTPRODDT", "CODE+PRODCODE+DATE", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"PRODCODE", PRODCODE}, {"QTY", QTY}, {"LINEDISC", LINEDISC},
  {"PRICESCHED", PRICESCHED}, {"TAXONSCHED", TAXONSCHED}, {"DELIVDATE", DELIVDATE},
  {"INVCON", INVCON}, {"PRICEOVER", PRICEOVER}, {"TRUCK", TRUCK}, {"CREDITTYPE", CREDITTYPE},
};
inline constexpr Table kTable{6, "credit", "credit", kWidth, kFields, kTags, kColumns};
}  // namespace credit

// 7 customer: one record per customer: rounds, addresses, pricing, account balance and aged
// balances. The dbf fields ROUND1..ROUND7 are the day blocks ROUNDNO(d) + DROPPOS(d).
namespace customer {
inline constexpr int kWidth = 444;
// customer code, 4 chars digits/capitals zero-padded left ("0012","00AB"); "0000" never a customer
inline constexpr Col CODE{2, 4};
inline constexpr Col NAME{6, 25};  // name, blank-padded
// round on delivery day d: whole number right-justified in blanks (" 3"); 0/blank = not delivered
inline constexpr ColArray ROUNDNO{31, 2, 6, 7};
// drop position in that round on day d, whole number right-justified
inline constexpr ColArray DROPPOS{33, 4, 6, 7};
inline constexpr ColArray DELIVADDR{73, 25, 25, 3};  // delivery address line i
// postal address line i (copy of delivery lines when left empty)
inline constexpr ColArray POSTADDR{148, 25, 25, 3};
inline constexpr Col PHONE{223, 14};  // telephone
// fax; only 13 chars (237-249) when SuspendDiscount option (config rec 3 col 108) is on
inline constexpr Col FAX{237, 14};
// option on: "S" = no discounts, blank otherwise; option off: 14th char of Fax
inline constexpr Col SUSPDISC{250, 1};
inline constexpr Col CONTACT{251, 20};  // contact person
// price schedule digit "0"-"9" (0 = cost price); blank reads 0
inline constexpr Col PRICESCHED{271, 1};
inline constexpr Col TAXONSCHED{272, 1};  // tax schedule digit "0"-"9", or "N" = tax exempt
// W/R/N/S/F (Wholesale A4, Retail 3 per page, No Invoice, Selected Days-Fortnight, Fortnight Show
// Each Day)
inline constexpr Col INVTYPE{273, 1};
// 1 weekly, 2 fortnightly, 3 month (week basis), 4 monthly (daily basis); above "7" = contract
// (form writes "9")
inline constexpr Col INVPERIOD{274, 1};
// one of "$CDVB" (cash, cheque, direct deposit, credit card, BPAY)
inline constexpr Col PAYMETHOD{275, 1};
inline constexpr Col BANK{276, 15};  // payer's bank
inline constexpr Col BRANCH{291, 15};  // bank branch
// cheque drawer; contract customers: first 8 chars may hold processor contract number
inline constexpr Col DRAWER{306, 17};
// "1"-"5" contra customer of a contract customer; "0" none configured
inline constexpr Col CONTRAACCT{323, 1};
// digit 0-7 bit sum: 1 Show Unit Price, 2 Ignore Exclude Prod Discount, 4 Deliv Docket X 2; blank =
// 0
inline constexpr Col DOCKETFLAG{324, 1};
// digit 0-7 bit sum: 1 On Promo, 2 Print Deliv Docket, 4 No Age Analysis; blank = 0
inline constexpr Col PROMOFLAGS{325, 1};
inline constexpr Col COMMENT{326, 25};  // free comment
// hand-held docket price code: N/blank/non-digit none; 0 prices not on promo; 1-8 on promo; 9 no
// price ext
inline constexpr Col HHPRICES{351, 1};
inline constexpr Col SUSPENDED{352, 1};  // "1" suspended; "0"/blank not
// head-office customer code of a branch; blank/"0000" none
inline constexpr Col HEADOFFICE{353, 4};
// contract rate, whole cents per litre, right-justified (" 1")
inline constexpr Col CONTRCENTS{357, 2};
inline constexpr Col CASHDAILY{359, 1};  // "1" cash-daily account, "0" not
// customer type: character with code 48+n (n = record of ctype.txt); "0" none
inline constexpr Col CUSTTYPE{360, 1};
inline constexpr Col CONTRFRAC{361, 2};  // hundredths of the contract rate ("25"); blank when whole
// account balance, money text 10 (2 decimals, right-justified, minus for credit)
inline constexpr Col BALANCE{363, 10};
// part of balance in week k (1 current .. 9 nine weeks and older), money text 8; blank = 0
inline constexpr ColArray AGEDBAL{373, 8, 8, 9};
// Day block d: ROUNDNO(d) + DROPPOS(d) (dbf fields ROUND1..ROUND7).
inline constexpr ColArray ROUND{31, 6, 6, 7};
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"NAME", 25}, {"ROUND1", 6}, {"ROUND2", 6}, {"ROUND3", 6}, {"ROUND4", 6},
  {"ROUND5", 6}, {"ROUND6", 6}, {"ROUND7", 6}, {"DELIVADDR1", 25}, {"DELIVADDR2", 25},
  {"DELIVADDR3", 25}, {"POSTADDR1", 25}, {"POSTADDR2", 25}, {"POSTADDR3", 25}, {"PHONE", 14},
  {"FAX", 14}, {"CONTACT", 20}, {"PRICESCHED", 1}, {"TAXONSCHED", 1}, {"INVTYPE", 1},
  {"INVPERIOD", 1}, {"PAYMETHOD", 1}, {"BANK", 15}, {"BRANCH", 15}, {"DRAWER", 17},
  {"CONTRAACCT", 1}, {"DOCKETFLAG", 1}, {"PROMOFLAGS", 1}, {"COMMENT", 25}, {"HHPRICES", 1},
  {"SUSPENDED", 1}, {"HEADOFFICE", 4}, {"CONTRCENTS", 2}, {"CASHDAILY", 1}, {"CUSTTYPE", 1},
  {"CONTRFRAC", 2}, {"BALANCE", 10}, {"AGEDBAL1", 8}, {"AGEDBAL2", 8}, {"AGEDBAL3", 8},
  {"AGEDBAL4", 8}, {"AGEDBAL5", 8}, {"AGEDBAL6", 8}, {"AGEDBAL7", 8}, {"AGEDBAL8", 8},
  {"AGEDBAL9", 8},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
    {"NAME", "NAME", kNotDeleted},
    {"ROUND1", "ROUND1+CODE", kNotDeleted},
    {"ROUND2", "ROUND2+CODE", kNotDeleted},
    {"ROUND3", "ROUND3+CODE", kNotDeleted},
    {"ROUND4", "ROUND4+CODE", kNotDeleted},
    {"ROUND5", "ROUND5+CODE", kNotDeleted},
    {"ROUND6", "ROUND6+CODE", kNotDeleted},
    {"ROUND7", "ROUND7+CODE", kNotDeleted},
    {"HEADOFFICE", "HEADOFFICE", kNotDeleted},
    {"CASHDAILY", "CASHDAILY+CODE", kNotDeleted},
    {"DRAWER", "DRAWER", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"NAME", NAME}, {"ROUNDNO", ROUNDNO}, {"DROPPOS", DROPPOS},
  {"DELIVADDR", DELIVADDR}, {"POSTADDR", POSTADDR}, {"PHONE", PHONE}, {"FAX", FAX},
  {"SUSPDISC", SUSPDISC, true}, {"CONTACT", CONTACT}, {"PRICESCHED", PRICESCHED},
  {"TAXONSCHED", TAXONSCHED}, {"INVTYPE", INVTYPE}, {"INVPERIOD", INVPERIOD},
  {"PAYMETHOD", PAYMETHOD}, {"BANK", BANK}, {"BRANCH", BRANCH}, {"DRAWER", DRAWER},
  {"CONTRAACCT", CONTRAACCT}, {"DOCKETFLAG", DOCKETFLAG}, {"PROMOFLAGS", PROMOFLAGS},
  {"COMMENT", COMMENT}, {"HHPRICES", HHPRICES}, {"SUSPENDED", SUSPENDED},
  {"HEADOFFICE", HEADOFFICE}, {"CONTRCENTS", CONTRCENTS}, {"CASHDAILY", CASHDAILY},
  {"CUSTTYPE", CUSTTYPE}, {"CONTRFRAC", CONTRFRAC}, {"BALANCE", BALANCE}, {"AGEDBAL", AGEDBAL},
  {"ROUND", ROUND},
};
inline constexpr Table kTable{7, "customer", "customer", kWidth, kFields, kTags, kColumns};
}  // namespace customer

// 8 discount: discount lines by customer, product and group.
namespace discount {
inline constexpr int kWidth = 42;
inline constexpr Col ACTIVE{2, 1};  // "1" live; "D" freed, reused by next save
inline constexpr Col CUSTCODE{3, 4};  // customer code; "0000" = all customers (promotion line)
inline constexpr Col PRODCODE{7, 4};  // product code; "0000" = all products
inline constexpr Col GROUPCODE{11, 4};  // product group; "0000" = all groups
inline constexpr Col PRICESCHED{15, 1};  // price schedule digit "0"-"9"
// percentage, money text 5 with 2 decimals, right-justified; blank none
inline constexpr Col DISCPCT{16, 5};
inline constexpr Col LDMARK{16, 2};  // instead of a percentage: "LD" marks a cents-per-litre line
// cents per litre of an "LD" line, right-justified; column 20 stays blank
inline constexpr Col LITRECENTS{18, 2};
inline constexpr Col FROMDATE{21, 8};  // first day, yyyymmdd (a delivery-week start)
// expiry date, yyyymmdd (a delivery-week end); blank never in date
inline constexpr Col TODATE{29, 8};
// fixed base unit price as typed, left-justified; blank none
inline constexpr Col FIXEDPRICE{37, 6};
inline constexpr DbfField kFields[] = {
  {"ACTIVE", 1}, {"CUSTCODE", 4}, {"PRODCODE", 4}, {"GROUPCODE", 4}, {"PRICESCHED", 1},
  {"DISCPCT", 5}, {"FROMDATE", 8}, {"TODATE", 8}, {"FIXEDPRICE", 6},
};
inline constexpr TagSpec kTags[] = {
    {"CUST", "ACTIVE+CUSTCODE+PRODCODE+GROUPCODE", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"ACTIVE", ACTIVE}, {"CUSTCODE", CUSTCODE}, {"PRODCODE", PRODCODE}, {"GROUPCODE", GROUPCODE},
  {"PRICESCHED", PRICESCHED}, {"DISCPCT", DISCPCT}, {"LDMARK", LDMARK, true},
  {"LITRECENTS", LITRECENTS, true}, {"FROMDATE", FROMDATE}, {"TODATE", TODATE},
  {"FIXEDPRICE", FIXEDPRICE},
};
inline constexpr Table kTable{8, "discount", "discount", kWidth, kFields, kTags, kColumns};
}  // namespace discount

// 9 genled: general ledger accounts with this and last year's monthly amounts.
namespace genled {
inline constexpr int kWidth = 325;
inline constexpr Col CODE{2, 4};  // account code, 4 digits zero-padded
inline constexpr Col NAME{6, 32};  // account name, blank-padded
// net amount month m of this financial year (1 = July .. 12 = June), money text 12; blank = 0
inline constexpr ColArray MONTHAMT{38, 12, 12, 12};
inline constexpr ColArray PREVAMT{182, 12, 12, 12};  // the same for last financial year
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"NAME", 32}, {"MONTHAMT1", 12}, {"MONTHAMT2", 12}, {"MONTHAMT3", 12},
  {"MONTHAMT4", 12}, {"MONTHAMT5", 12}, {"MONTHAMT6", 12}, {"MONTHAMT7", 12}, {"MONTHAMT8", 12},
  {"MONTHAMT9", 12}, {"MONTHAMT10", 12}, {"MONTHAMT11", 12}, {"MONTHAMT12", 12}, {"PREVAMT1", 12},
  {"PREVAMT2", 12}, {"PREVAMT3", 12}, {"PREVAMT4", 12}, {"PREVAMT5", 12}, {"PREVAMT6", 12},
  {"PREVAMT7", 12}, {"PREVAMT8", 12}, {"PREVAMT9", 12}, {"PREVAMT10", 12}, {"PREVAMT11", 12},
  {"PREVAMT12", 12},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
    {"NAME", "NAME", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"NAME", NAME}, {"MONTHAMT", MONTHAMT}, {"PREVAMT", PREVAMT},
};
inline constexpr Table kTable{9, "genled", "genled", kWidth, kFields, kTags, kColumns};
}  // namespace genled

// 10 invprod: sales: one line per customer, delivery week, product and truck, with the quantity of
// each day.
namespace invprod {
inline constexpr int kWidth = 68;
inline constexpr Col CUSTCODE{2, 4};  // customer code; "0000" in a freed line
// yyyymmdd first day of the delivery week; "00000000" in a freed line
inline constexpr Col DATE{6, 8};
inline constexpr Col PRODCODE{14, 4};  // product code
// quantity day d of the week, right-justified; blank = none
inline constexpr ColArray QTY{18, 3, 3, 7};
// "LD"+cents per litre (2), or first 4 chars of the percentage as money text 5; blank none
inline constexpr Col LINEDISC{39, 4};
inline constexpr Col PRICESCHED{43, 1};  // price schedule digit "0"-"9"
inline constexpr Col TAXONSCHED{44, 1};  // tax schedule digit, "N" = tax exempt
inline constexpr Col PAID{45, 1};  // week paid state: "1" paid, "0" part paid, blank unpaid
// customer invoice-period digit when written; above "7" contract
inline constexpr Col INVOICE_CO{46, 1};
inline constexpr Col TRUCK{47, 2};  // truck (round), right-justified (" 3")
inline constexpr ColArray DAYPAID{49, 1, 1, 7};  // day d paid: "1" paid, blank not
// driver of day d: chr(driver number + 32); blank none
inline constexpr ColArray DRIVER{56, 1, 1, 7};
// "D"+percentage (money text 5); or fixed unit price right-justified 6; or contract
// "*"+cents(2)+contra index(1)+hundredths(2); blank none
inline constexpr Col PRICEOVER{63, 6};
inline constexpr DbfField kFields[] = {
  {"CUSTCODE", 4}, {"DATE", 8}, {"PRODCODE", 4}, {"QTY1", 3}, {"QTY2", 3}, {"QTY3", 3}, {"QTY4", 3},
  {"QTY5", 3}, {"QTY6", 3}, {"QTY7", 3}, {"LINEDISC", 4}, {"PRICESCHED", 1}, {"TAXONSCHED", 1},
  {"PAID", 1}, {"INVOICE_CO", 1}, {"TRUCK", 2}, {"DAYPAID1", 1}, {"DAYPAID2", 1}, {"DAYPAID3", 1},
  {"DAYPAID4", 1}, {"DAYPAID5", 1}, {"DAYPAID6", 1}, {"DAYPAID7", 1}, {"DRIVER1", 1},
  {"DRIVER2", 1}, {"DRIVER3", 1}, {"DRIVER4", 1}, {"DRIVER5", 1}, {"DRIVER6", 1}, {"DRIVER7", 1},
  {"PRICEOVER", 6},
};
inline constexpr TagSpec kTags[] = {
    {"CCODE", "CUSTCODE+DATE+PRODCODE+TRUCK", kNotDeleted},
    {"CPAID", "CUSTCODE+PAID+DATE", kNotDeleted},
    {"PCODE", "PRODCODE+DATE", kNotDeleted},
    {"INVCON", "INVOICE_CO+DATE+CUSTCODE+PRODCODE", kNotDeleted},
    {"CUSTPRODDT", "CUSTCODE+PRODCODE+DATE", kNotDeleted},
    {"INVCONC", "INVOICE_CO+PRODCODE+DATE", kNotDeleted},
    {"TCODE", "CUSTCODE+DATE+TRUCK+PRODCODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CUSTCODE", CUSTCODE}, {"DATE", DATE}, {"PRODCODE", PRODCODE}, {"QTY", QTY},
  {"LINEDISC", LINEDISC}, {"PRICESCHED", PRICESCHED}, {"TAXONSCHED", TAXONSCHED}, {"PAID", PAID},
  {"INVOICE_CO", INVOICE_CO}, {"TRUCK", TRUCK}, {"DAYPAID", DAYPAID}, {"DRIVER", DRIVER},
  {"PRICEOVER", PRICEOVER},
};
inline constexpr Table kTable{10, "invprod", "invprod", kWidth, kFields, kTags, kColumns};
}  // namespace invprod

// 11 prdprice: dated product prices: cost price and the nine schedule prices.
namespace prdprice {
inline constexpr int kWidth = 98;
inline constexpr Col CODE{2, 4};  // product code
inline constexpr Col FROMDATE{6, 8};  // yyyymmdd from which the record applies
inline constexpr Col TAXPCT{14, 5};  // tax percentage, 2 decimals, right-justified (FormatMoney)
// cost price = schedule 0, 4 decimals, right-justified (FormatDec4)
inline constexpr Col COSTPRICE{19, 8};
// base price of schedule k (excl. tax and levy), 4 decimals; 0/blank = no price; schedule s at
// 8s+19
inline constexpr ColArray PRICE{27, 8, 8, 9};
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"FROMDATE", 8}, {"TAXPCT", 5}, {"COSTPRICE", 8}, {"PRICE1", 8}, {"PRICE2", 8},
  {"PRICE3", 8}, {"PRICE4", 8}, {"PRICE5", 8}, {"PRICE6", 8}, {"PRICE7", 8}, {"PRICE8", 8},
  {"PRICE9", 8},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+FROMDATE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"FROMDATE", FROMDATE}, {"TAXPCT", TAXPCT}, {"COSTPRICE", COSTPRICE},
  {"PRICE", PRICE},
};
inline constexpr Table kTable{11, "prdprice", "prdprice", kWidth, kFields, kTags, kColumns};
}  // namespace prdprice

// 12 prodgrp: product groups.
namespace prodgrp {
inline constexpr int kWidth = 31;
inline constexpr Col CODE{2, 4};  // group code, digits zero-padded; "0000" never saved
inline constexpr Col DESCRIPTN{6, 25};  // description, blank-padded
inline constexpr Col INVGROUP{31, 1};  // "1" inventory group, "0" not
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DESCRIPTN", 25}, {"INVGROUP", 1},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", ""},
    {"DESC", "DESCRIPTN", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DESCRIPTN", DESCRIPTN}, {"INVGROUP", INVGROUP},
};
inline constexpr Table kTable{12, "prodgrp", "prodgrp", kWidth, kFields, kTags, kColumns};
}  // namespace prodgrp

// 13 product: products.
namespace product {
inline constexpr int kWidth = 85;
inline constexpr Col CODE{2, 4};  // product code, digits zero-padded; "0000" never saved
inline constexpr Col GROUP{6, 4};  // product group (prodgrp)
inline constexpr Col DESCRIPTN{10, 25};  // description, blank-padded
inline constexpr Col UNITSCRATE{35, 2};  // units per crate, right-justified
inline constexpr Col LITRES{37, 4};  // litres per unit, number with decimals
inline constexpr Col STOCK{41, 6};  // units in stock, right-justified, may be negative
// supplier product number, right-justified; "999999" not relevant; blanks with ExtendedProduct
inline constexpr Col SUPPNUM{47, 6};
// digit 0-7 bit sum: 1 inventory, 2 exclude all discounts, 4 leviable
inline constexpr Col PRODFLAGS{53, 1};
inline constexpr Col DISCONTIN{54, 1};  // "1" discontinued, "0" not
// extended supplier product number, right-justified (ExtendedProduct only)
inline constexpr Col SUPPNUM2{55, 12};
inline constexpr Col GTIN{67, 14};  // GTIN, right-justified (ExtendedProduct only)
inline constexpr Col TAGGED{81, 1};  // "1" tagged, "0" not (ExtendedProduct only)
inline constexpr Col PICKORDER{82, 4};  // pick order, zero-padded to 4 (ExtendedProduct only)
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"GROUP", 4}, {"DESCRIPTN", 25}, {"UNITSCRATE", 2}, {"LITRES", 4}, {"STOCK", 6},
  {"SUPPNUM", 6}, {"PRODFLAGS", 1}, {"DISCONTIN", 1}, {"SUPPNUM2", 12}, {"GTIN", 14}, {"TAGGED", 1},
  {"PICKORDER", 4},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
    {"GROUP", "GROUP+CODE", kNotDeleted},
    {"DESC", "DESCRIPTN", kNotDeleted},
    {"SUPPNUM", "SUPPNUM", kNotDeleted, TagWhen::NotExtendedProduct},
    {"SUPPNUM", "SUPPNUM2", kNotDeleted, TagWhen::ExtendedProduct},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"GROUP", GROUP}, {"DESCRIPTN", DESCRIPTN}, {"UNITSCRATE", UNITSCRATE},
  {"LITRES", LITRES}, {"STOCK", STOCK}, {"SUPPNUM", SUPPNUM}, {"PRODFLAGS", PRODFLAGS},
  {"DISCONTIN", DISCONTIN}, {"SUPPNUM2", SUPPNUM2}, {"GTIN", GTIN}, {"TAGGED", TAGGED},
  {"PICKORDER", PICKORDER},
};
inline constexpr Table kTable{13, "product", "product", kWidth, kFields, kTags, kColumns};
}  // namespace product

// 14 payinv: how each payment was allocated to the accounts it settled.
namespace payinv {
inline constexpr int kWidth = 28;
inline constexpr Col CODE{2, 4};  // customer code
// date of the account settled yyyymmdd (week end / day / month end)
inline constexpr Col DATE{6, 8};
inline constexpr Col PAYNUM{14, 7};  // payment number
inline constexpr Col PAIDAMOUNT{21, 8};  // part of payment applied, money text 8
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"PAYNUM", 7}, {"PAIDAMOUNT", 8},
};
inline constexpr TagSpec kTags[] = {
    {"DATE", "CODE+DATE", ""},
    {"PAYNUM", "PAYNUM", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"PAYNUM", PAYNUM}, {"PAIDAMOUNT", PAIDAMOUNT},
};
inline constexpr Table kTable{14, "payinv", "payinv", kWidth, kFields, kTags, kColumns};
}  // namespace payinv

// 15 paydet: cheque details of customer payments.
namespace paydet {
inline constexpr int kWidth = 64;
inline constexpr Col PAYNUM{2, 7};  // payment number; "0000000" when freed
inline constexpr Col CHEQUENO{9, 6};  // first 6 chars of cheque number
inline constexpr Col BANK{15, 15};  // bank
inline constexpr Col BRANCH{30, 15};  // branch
inline constexpr Col DRAWER{45, 19};  // drawer
inline constexpr Col CHEQUENO7{64, 1};  // 7th char of a 7-char cheque number, else blank
inline constexpr DbfField kFields[] = {
  {"PAYNUM", 7}, {"CHEQUENO", 6}, {"BANK", 15}, {"BRANCH", 15}, {"DRAWER", 19}, {"CHEQUENO7", 1},
};
inline constexpr TagSpec kTags[] = {
    {"PAYNUM", "PAYNUM", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"PAYNUM", PAYNUM}, {"CHEQUENO", CHEQUENO}, {"BANK", BANK}, {"BRANCH", BRANCH},
  {"DRAWER", DRAWER}, {"CHEQUENO7", CHEQUENO7},
};
inline constexpr Table kTable{15, "paydet", "paydet", kWidth, kFields, kTags, kColumns};
}  // namespace paydet

// 16 supplier: suppliers.
namespace supplier {
inline constexpr int kWidth = 148;
inline constexpr Col CODE{2, 4};  // supplier code, 4 digits zero-padded; "0000" freed
inline constexpr Col NAME{6, 25};  // name
inline constexpr Col ADDR1{31, 25};  // address line 1
inline constexpr Col ADDR2{56, 25};  // address line 2
inline constexpr Col PHONE{81, 14};  // telephone
inline constexpr Col FAX{95, 13};  // fax
inline constexpr Col TERMS{108, 1};  // "0" C.O.D., "1" 30 days, "2" 60 days, "3" 90 days
inline constexpr Col CONTACT{109, 19};  // contact person
inline constexpr Col ABN{128, 11};  // A.B.N. as typed
inline constexpr Col BALANCE{139, 10};  // amount owed, money text 10; blanks = 0
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"NAME", 25}, {"ADDR1", 25}, {"ADDR2", 25}, {"PHONE", 14}, {"FAX", 13}, {"TERMS", 1},
  {"CONTACT", 19}, {"ABN", 11}, {"BALANCE", 10},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
    {"NAME", "NAME", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"NAME", NAME}, {"ADDR1", ADDR1}, {"ADDR2", ADDR2}, {"PHONE", PHONE},
  {"FAX", FAX}, {"TERMS", TERMS}, {"CONTACT", CONTACT}, {"ABN", ABN}, {"BALANCE", BALANCE},
};
inline constexpr Table kTable{16, "supplier", "supplier", kWidth, kFields, kTags, kColumns};
}  // namespace supplier

// 17 purchase: purchases from suppliers.
namespace purchase {
inline constexpr int kWidth = 32;
inline constexpr Col CODE{2, 4};  // supplier code; "0000" freed
inline constexpr Col DATE{6, 8};  // purchase date yyyymmdd; "00000000" freed
inline constexpr Col PRODCODE{14, 4};  // product code
inline constexpr Col QTY{18, 5};  // quantity in units, right-justified
inline constexpr Col INVOICENUM{23, 8};  // supplier delivery docket number, right-justified; 0 none
inline constexpr Col TRUCK{31, 2};  // truck / round, right-justified
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"PRODCODE", 4}, {"QTY", 5}, {"INVOICENUM", 8}, {"TRUCK", 2},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+TRUCK+DATE+PRODCODE", kNotDeleted},
    {"CODEDATE", "CODE+DATE+PRODCODE", kNotDeleted},
    {"PROD", "PRODCODE+DATE", kNotDeleted},
    {"DOCKET", "CODE+DATE+INVOICENUM", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"PRODCODE", PRODCODE}, {"QTY", QTY}, {"INVOICENUM", INVOICENUM},
  {"TRUCK", TRUCK},
};
inline constexpr Table kTable{17, "purchase", "purchase", kWidth, kFields, kTags, kColumns};
}  // namespace purchase

// 18 purcred: purchase credits from suppliers. Older data folders hold 24-character records
// (without INVOICENUM); readers test the record width.
namespace purcred {
inline constexpr int kWidth = 32;
inline constexpr Col CODE{2, 4};  // supplier code; "0000" freed
inline constexpr Col DATE{6, 8};  // date of the credit yyyymmdd; "00000000" freed
inline constexpr Col PRODCODE{14, 4};  // product code
inline constexpr Col QTY{18, 5};  // quantity, right-justified
inline constexpr Col TRUCK{23, 2};  // truck / round, right-justified
// delivery docket number, right-justified; 32-wide layout only
inline constexpr Col INVOICENUM{25, 8};
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"PRODCODE", 4}, {"QTY", 5}, {"TRUCK", 2}, {"INVOICENUM", 8},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+TRUCK+DATE+PRODCODE", kNotDeleted},
    {"CODEDATE", "CODE+DATE+PRODCODE", kNotDeleted},
    {"PROD", "PRODCODE+DATE", kNotDeleted},
    {"DOCKET", "CODE+DATE+INVOICENUM", kNotDeleted, TagWhen::PurchCredNew},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"PRODCODE", PRODCODE}, {"QTY", QTY}, {"TRUCK", TRUCK},
  {"INVOICENUM", INVOICENUM},
};
inline constexpr Table kTable{18, "purcred", "purcred", kWidth, kFields, kTags, kColumns};
}  // namespace purcred

// 19 sadjust: supplier account adjustments.
namespace sadjust {
inline constexpr int kWidth = 56;
inline constexpr Col CODE{2, 4};  // supplier code
inline constexpr Col DATE{6, 8};  // date yyyymmdd
inline constexpr Col ADJTOTAL{14, 8};  // signed total incl. GST, money text 8
inline constexpr Col ADJREASON{22, 19};  // reason, blank-padded
// "0" opening balance, "1" other, "O" balance carried forward (housekeeping)
inline constexpr Col ADJTYPE{41, 1};
inline constexpr Col NUM{42, 7};  // serial number (number.dat record 4), right-justified
inline constexpr Col ADJGST{49, 8};  // signed GST, money text 8
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"ADJTOTAL", 8}, {"ADJREASON", 19}, {"ADJTYPE", 1}, {"NUM", 7},
  {"ADJGST", 8},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+DATE+NUM", kNotDeleted},
    {"DATE", "DATE+NUM", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"ADJTOTAL", ADJTOTAL}, {"ADJREASON", ADJREASON},
  {"ADJTYPE", ADJTYPE}, {"NUM", NUM}, {"ADJGST", ADJGST},
};
inline constexpr Table kTable{19, "sadjust", "sadjust", kWidth, kFields, kTags, kColumns};
}  // namespace sadjust

// 20 Spayment: payments to suppliers. Older data folders hold 28-character records (without
// PAYAMT10); readers test the record width.
namespace spayment {
inline constexpr int kWidth = 38;
inline constexpr Col CODE{2, 4};  // supplier code; "0000" freed
inline constexpr Col DATE{6, 8};  // payment date yyyymmdd
inline constexpr Col PAYAMOUNT{14, 8};  // amount paid, money text 8
inline constexpr Col CHEQNUM{22, 7};  // cheque number as typed, blank-padded
inline constexpr Col PAYAMT10{29, 10};  // same amount, money text 10; extended (38) table only
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"PAYAMOUNT", 8}, {"CHEQNUM", 7}, {"PAYAMT10", 10},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+DATE+CHEQNUM", kNotDeleted},
    {"DATE", "DATE+CHEQNUM", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"PAYAMOUNT", PAYAMOUNT}, {"CHEQNUM", CHEQNUM},
  {"PAYAMT10", PAYAMT10},
};
inline constexpr Table kTable{20, "Spayment", "spayment", kWidth, kFields, kTags, kColumns};
}  // namespace spayment

// 21 truck: truck inventory: loaded, sold, returned, damaged and extras per day, this and last
// week. Older data folders hold 236-character records (without EXTRAS and PREVEXTRA); readers test
// the record width.
namespace truck {
inline constexpr int kWidth = 292;
inline constexpr Col TRUCK{2, 2};  // truck number, right-justified (" 5"); "00" freed
inline constexpr Col PRODCODE{4, 4};  // product code; "0000" freed
// units loaded day d, current week; count text 4 right-justified, blank = 0
inline constexpr ColArray LOADED{8, 4, 4, 7};
inline constexpr ColArray SOLD{36, 4, 4, 7};  // sold day d, current week
inline constexpr ColArray RETURNED{64, 4, 4, 7};  // returned day d, current week
inline constexpr ColArray PREVLOAD{92, 4, 4, 7};  // loaded day d, previous week
inline constexpr ColArray PREVSOLD{120, 4, 4, 7};  // sold day d, previous week
inline constexpr ColArray PREVRET{148, 4, 4, 7};  // returned day d, previous week
inline constexpr Col NEXTLOADED{176, 4};  // loaded for day 1 of next week (the "day 8" slot)
inline constexpr ColArray DAMAGED{181, 4, 4, 7};  // damaged day d, current week
inline constexpr ColArray PREVDAM{209, 4, 4, 7};  // damaged day d, previous week
inline constexpr ColArray EXTRAS{237, 4, 4, 7};  // extras day d, current week (292 layout only)
inline constexpr ColArray PREVEXTRA{265, 4, 4, 7};  // extras day d, previous week (292 layout only)
inline constexpr DbfField kFields[] = {
  {"TRUCK", 2}, {"PRODCODE", 4}, {"LOADED1", 4}, {"LOADED2", 4}, {"LOADED3", 4}, {"LOADED4", 4},
  {"LOADED5", 4}, {"LOADED6", 4}, {"LOADED7", 4}, {"SOLD1", 4}, {"SOLD2", 4}, {"SOLD3", 4},
  {"SOLD4", 4}, {"SOLD5", 4}, {"SOLD6", 4}, {"SOLD7", 4}, {"RETURNED1", 4}, {"RETURNED2", 4},
  {"RETURNED3", 4}, {"RETURNED4", 4}, {"RETURNED5", 4}, {"RETURNED6", 4}, {"RETURNED7", 4},
  {"PREVLOAD1", 4}, {"PREVLOAD2", 4}, {"PREVLOAD3", 4}, {"PREVLOAD4", 4}, {"PREVLOAD5", 4},
  {"PREVLOAD6", 4}, {"PREVLOAD7", 4}, {"PREVSOLD1", 4}, {"PREVSOLD2", 4}, {"PREVSOLD3", 4},
  {"PREVSOLD4", 4}, {"PREVSOLD5", 4}, {"PREVSOLD6", 4}, {"PREVSOLD7", 4}, {"PREVRET1", 4},
  {"PREVRET2", 4}, {"PREVRET3", 4}, {"PREVRET4", 4}, {"PREVRET5", 4}, {"PREVRET6", 4},
  {"PREVRET7", 4}, {"NEXTLOADED", 4}, {"FILLER1", 1}, {"DAMAGED1", 4}, {"DAMAGED2", 4},
  {"DAMAGED3", 4}, {"DAMAGED4", 4}, {"DAMAGED5", 4}, {"DAMAGED6", 4}, {"DAMAGED7", 4},
  {"PREVDAM1", 4}, {"PREVDAM2", 4}, {"PREVDAM3", 4}, {"PREVDAM4", 4}, {"PREVDAM5", 4},
  {"PREVDAM6", 4}, {"PREVDAM7", 4}, {"EXTRAS1", 4}, {"EXTRAS2", 4}, {"EXTRAS3", 4}, {"EXTRAS4", 4},
  {"EXTRAS5", 4}, {"EXTRAS6", 4}, {"EXTRAS7", 4}, {"PREVEXTRA1", 4}, {"PREVEXTRA2", 4},
  {"PREVEXTRA3", 4}, {"PREVEXTRA4", 4}, {"PREVEXTRA5", 4}, {"PREVEXTRA6", 4}, {"PREVEXTRA7", 4},
};
inline constexpr TagSpec kTags[] = {
    {"TRUCK", "TRUCK+PRODCODE", kNotDeleted},
    {"PROD", "PRODCODE+TRUCK", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"TRUCK", TRUCK}, {"PRODCODE", PRODCODE}, {"LOADED", LOADED}, {"SOLD", SOLD},
  {"RETURNED", RETURNED}, {"PREVLOAD", PREVLOAD}, {"PREVSOLD", PREVSOLD}, {"PREVRET", PREVRET},
  {"NEXTLOADED", NEXTLOADED}, {"DAMAGED", DAMAGED}, {"PREVDAM", PREVDAM}, {"EXTRAS", EXTRAS},
  {"PREVEXTRA", PREVEXTRA},
};
inline constexpr Table kTable{21, "truck", "truck", kWidth, kFields, kTags, kColumns};
}  // namespace truck

// 22 hhorder: products on each customer's hand-held order list.
namespace hhorder {
inline constexpr int kWidth = 14;
inline constexpr Col CUSTCODE{2, 4};  // customer code; zeros freed (with product)
inline constexpr Col PRODCODE{6, 4};  // product code
inline constexpr Col PRODGROUP{11, 4};  // product group, copied from product
inline constexpr DbfField kFields[] = {
  {"CUSTCODE", 4}, {"PRODCODE", 4}, {"FILLER1", 1}, {"PRODGROUP", 4},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CUSTCODE+PRODCODE", ""},
    {"GROUP", "CUSTCODE+PRODGROUP+PRODCODE", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"CUSTCODE", CUSTCODE}, {"PRODCODE", PRODCODE}, {"PRODGROUP", PRODGROUP},
};
inline constexpr Table kTable{22, "hhorder", "hhorder", kWidth, kFields, kTags, kColumns};
}  // namespace hhorder

// 23 expense: expenses charged to ledger accounts.
namespace expense {
inline constexpr int kWidth = 48;
inline constexpr Col GLCODE{2, 4};  // ledger account charged
inline constexpr Col DATE{6, 8};  // date yyyymmdd
inline constexpr Col EXPTOTAL{14, 8};  // total incl. GST, money text 8
inline constexpr Col EXPDETAILS{22, 19};  // details, blank-padded
inline constexpr Col EXPGST{41, 8};  // GST, money text 8
inline constexpr DbfField kFields[] = {
  {"GLCODE", 4}, {"DATE", 8}, {"EXPTOTAL", 8}, {"EXPDETAILS", 19}, {"EXPGST", 8},
};
inline constexpr TagSpec kTags[] = {
    {"GLCODE", "GLCODE+DATE", ""},
    {"DATE", "DATE", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"GLCODE", GLCODE}, {"DATE", DATE}, {"EXPTOTAL", EXPTOTAL}, {"EXPDETAILS", EXPDETAILS},
  {"EXPGST", EXPGST},
};
inline constexpr Table kTable{23, "expense", "expense", kWidth, kFields, kTags, kColumns};
}  // namespace expense

// 24 posting: general ledger postings between two accounts.
namespace posting {
inline constexpr int kWidth = 44;
inline constexpr Col DATE{2, 8};  // date yyyymmdd
inline constexpr Col POSTSIDE{10, 1};  // "T" add to ledger 1, "F" take from ledger 1
inline constexpr Col CODE1{11, 4};  // ledger 1
inline constexpr Col CODE2{15, 4};  // ledger 2 (balancing)
inline constexpr Col POSTAMOUNT{19, 8};  // amount, money text 8
inline constexpr Col POSTDETAIL{27, 18};  // details, blank-padded
inline constexpr DbfField kFields[] = {
  {"DATE", 8}, {"POSTSIDE", 1}, {"CODE1", 4}, {"CODE2", 4}, {"POSTAMOUNT", 8}, {"POSTDETAIL", 18},
};
inline constexpr TagSpec kTags[] = {
    {"CODE1", "CODE1+DATE", ""},
    {"CODE2", "CODE2+DATE", ""},
    {"DATE", "DATE", ""},
};
inline constexpr NamedCol kColumns[] = {
  {"DATE", DATE}, {"POSTSIDE", POSTSIDE}, {"CODE1", CODE1}, {"CODE2", CODE2},
  {"POSTAMOUNT", POSTAMOUNT}, {"POSTDETAIL", POSTDETAIL},
};
inline constexpr Table kTable{24, "posting", "posting", kWidth, kFields, kTags, kColumns};
}  // namespace posting

// 25 weekend: closed week-ending balances per customer.
namespace weekend {
inline constexpr int kWidth = 22;
inline constexpr Col CUSTCODE{2, 4};  // customer code; "0000" freed
inline constexpr Col WEDATE{6, 8};  // week-ending date yyyymmdd; "00000000" freed
inline constexpr Col BALANCEFWD{14, 8};  // balance at the end of that date, money text 8
inline constexpr DbfField kFields[] = {
  {"CUSTCODE", 4}, {"WEDATE", 8}, {"BALANCEFWD", 8}, {"FILLER1", 1},
};
inline constexpr TagSpec kTags[] = {
    {"CUST", "CUSTCODE+WEDATE", kNotDeleted},
    {"WEDATE", "WEDATE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CUSTCODE", CUSTCODE}, {"WEDATE", WEDATE}, {"BALANCEFWD", BALANCEFWD},
};
inline constexpr Table kTable{25, "weekend", "weekend", kWidth, kFields, kTags, kColumns};
}  // namespace weekend

// 26 driver: drivers and the round each drives on each weekday.
namespace driver {
inline constexpr int kWidth = 128;
inline constexpr Col CODE{2, 2};  // driver code "01"-"99"
inline constexpr Col NAME{4, 25};  // name, blank-padded
inline constexpr Col ADDRESS{29, 54};  // address, blank-padded
inline constexpr Col PHONE{83, 30};  // telephone, blank-padded
inline constexpr ColArray DAY{113, 2, 2, 7};  // round driven on day d, right-justified; blank none
inline constexpr Col ACTIVE{127, 1};  // "1" active, "0" not
inline constexpr Col PCTCHAR{128, 1};  // character typed in the "Driver %" box
inline constexpr DbfField kFields[] = {
  {"CODE", 2}, {"NAME", 25}, {"ADDRESS", 54}, {"PHONE", 30}, {"DAY1", 2}, {"DAY2", 2}, {"DAY3", 2},
  {"DAY4", 2}, {"DAY5", 2}, {"DAY6", 2}, {"DAY7", 2}, {"ACTIVE", 1}, {"PCTCHAR", 1},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
    {"DAY1", "DAY1", kNotDeleted},
    {"DAY2", "DAY2", kNotDeleted},
    {"DAY3", "DAY3", kNotDeleted},
    {"DAY4", "DAY4", kNotDeleted},
    {"DAY5", "DAY5", kNotDeleted},
    {"DAY6", "DAY6", kNotDeleted},
    {"DAY7", "DAY7", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"NAME", NAME}, {"ADDRESS", ADDRESS}, {"PHONE", PHONE}, {"DAY", DAY},
  {"ACTIVE", ACTIVE}, {"PCTCHAR", PCTCHAR},
};
inline constexpr Table kTable{26, "driver", "driver", kWidth, kFields, kTags, kColumns};
}  // namespace driver

// 27 creditor: credit-control details per customer. The programs address the record by column;
// OTHER (from column 150) is the field the NFLCODE tag reads.
namespace creditor {
inline constexpr int kWidth = 460;
inline constexpr Col CODE{2, 4};  // customer code (upper case, zero-padded); "0000" = free record
// information text (CR LF allowed); width 321 Plain / 311 Bpay / 254 Card / 238 CardApp / 237
// CardAppWeb
inline constexpr Col CREDITINFO{6, 321};
inline constexpr Col WEBCUST{243, 1};  // CardAppWeb only: "1" web-order customer
inline constexpr Col SHAREDDISC{244, 2};  // CardApp/CardAppWeb: distributor % of a shared discount
inline constexpr Col CONTRCUST{246, 1};  // CardApp/CardAppWeb: "1" contract on file
inline constexpr Col CREDITAPP{247, 1};  // CardApp/CardAppWeb: "1" credit application on file
// CardApp/CardAppWeb: "1" month m selected ("Free Vezo"), m = 1 (Jan)..12
inline constexpr ColArray CONTRMONTH{248, 1, 1, 12};
inline constexpr Col CARDTYPE{260, 2};  // Card layouts: card type
inline constexpr Col CARDNAME{262, 30};  // Card layouts: cardholder name
inline constexpr Col CARDNO{292, 16};  // Card layouts: card number (4 groups of 4)
inline constexpr Col CARDEXPIRY{308, 4};  // Card layouts: expiry mmyy
inline constexpr Col MAPREF{312, 5};  // Card layouts: map reference
inline constexpr Col BPAYREF{317, 10};  // Bpay and Card layouts: BPAY customer reference
// customer number at the supplying processor, as typed (= dbf OTHER chars 178-185)
inline constexpr Col SUPPCONTNO{327, 8};
inline constexpr Col FROMHOUR{335, 2};  // delivery window start hour "00"-"99"
inline constexpr Col FROMMIN{337, 2};  // start minutes
inline constexpr Col TOHOUR{339, 2};  // end hour
inline constexpr Col TOMIN{341, 2};  // end minutes
// credit limit whole dollars as typed, left-justified; checks act only above 10
inline constexpr Col CREDLIMIT{343, 6};
// older contract number ("Not Used"); 5 wide with RoundSuffixOn
inline constexpr Col CONTRACTNO{349, 6};
// RoundSuffixOn = "1" only: letter "A"-"Z" or blank (else 6th char of ContractNo)
inline constexpr Col RNDSUFFIX{354, 1};
inline constexpr Col REFID{355, 3};  // reference ID; 2 wide with LocationsOn
// LocationsOn = "1" only: chr(48+n), n = line of location.txt, 0 any (else 3rd char of RefId)
inline constexpr Col LOCATION{357, 1};
// name for credit correspondence; bank account title with DirectDebitOn
inline constexpr Col ACCTNAME{358, 36};
inline constexpr Col CREDITADDR{394, 40};  // address; 25 wide with DirectDebitOn
inline constexpr Col BSB{419, 6};  // DirectDebitOn = "1" only: BSB right-justified zero-filled
// DirectDebitOn = "1" only: account number right-justified blank-filled
inline constexpr Col BANKACCTNO{425, 9};
inline constexpr Col CREDPHONE{434, 14};  // telephone
inline constexpr Col DRIVERPCT{448, 2};  // driver percentage
inline constexpr Col ACTIONDATE{450, 8};  // action date yyyymmdd; blanks none
// normal: digit n (0 C.O.D., n x 7 days); contract: chr(64+n) category
inline constexpr Col TERMSCODE{458, 1};
inline constexpr Col GRACECODE{459, 1};  // normal: digit n as terms; contract: digit category index
inline constexpr Col PIRCUST{460, 1};  // "1" penalty interest applies, "0" not
// The dbf field OTHER, columns 150-334: SUPPCONTNO is its characters 178-185.
inline constexpr Col OTHER{150, 185};
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"INFO", 144}, {"OTHER", 185}, {"FROMHOUR", 2}, {"FROMMIN", 2}, {"TOHOUR", 2},
  {"TOMIN", 2}, {"CREDLIMIT", 6}, {"CONTRACTNO", 6}, {"REFID", 3}, {"ACCTNAME", 36},
  {"CREDITADDR", 40}, {"CREDPHONE", 14}, {"DRIVERPCT", 2}, {"ACTIONDATE", 8}, {"TERMSCODE", 1},
  {"GRACECODE", 1}, {"PIRCUST", 1},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
    {"NFLCODE", "TRIM(SUBSTR(OTHER,178,8))", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"CREDITINFO", CREDITINFO, true}, {"WEBCUST", WEBCUST, true},
  {"SHAREDDISC", SHAREDDISC, true}, {"CONTRCUST", CONTRCUST, true}, {"CREDITAPP", CREDITAPP, true},
  {"CONTRMONTH", CONTRMONTH, true}, {"CARDTYPE", CARDTYPE, true}, {"CARDNAME", CARDNAME, true},
  {"CARDNO", CARDNO, true}, {"CARDEXPIRY", CARDEXPIRY, true}, {"MAPREF", MAPREF, true},
  {"BPAYREF", BPAYREF, true}, {"SUPPCONTNO", SUPPCONTNO}, {"FROMHOUR", FROMHOUR},
  {"FROMMIN", FROMMIN}, {"TOHOUR", TOHOUR}, {"TOMIN", TOMIN}, {"CREDLIMIT", CREDLIMIT},
  {"CONTRACTNO", CONTRACTNO}, {"RNDSUFFIX", RNDSUFFIX, true}, {"REFID", REFID},
  {"LOCATION", LOCATION, true}, {"ACCTNAME", ACCTNAME}, {"CREDITADDR", CREDITADDR},
  {"BSB", BSB, true}, {"BANKACCTNO", BANKACCTNO, true}, {"CREDPHONE", CREDPHONE},
  {"DRIVERPCT", DRIVERPCT}, {"ACTIONDATE", ACTIONDATE}, {"TERMSCODE", TERMSCODE},
  {"GRACECODE", GRACECODE}, {"PIRCUST", PIRCUST}, {"OTHER", OTHER},
};
inline constexpr Table kTable{27, "creditor", "creditor", kWidth, kFields, kTags, kColumns};
}  // namespace creditor

// 28 dateprep: last run date of each processor file kind.
namespace dateprep {
inline constexpr int kWidth = 12;
inline constexpr Col TYPE{2, 2};  // kind of file " 0", " 1" or " 2"
inline constexpr Col LASTDATE{4, 8};  // "to" date of the run yyyymmdd
inline constexpr DbfField kFields[] = {
  {"TYPE", 2}, {"LASTDATE", 8}, {"FILLER1", 1},
};
inline constexpr TagSpec kTags[] = {
    {"DATE", "TYPE+LASTDATE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"TYPE", TYPE}, {"LASTDATE", LASTDATE},
};
inline constexpr Table kTable{28, "dateprep", "dateprep", kWidth, kFields, kTags, kColumns};
}  // namespace dateprep

// 29 summary: daily totals per round (sales, cost, credits, adjustments, tax, discounts, payments,
// purchases).
namespace summary {
inline constexpr int kWidth = 102;
inline constexpr Col DATE{2, 8};  // date yyyymmdd
inline constexpr Col ROUND{10, 2};  // round (customer round or purchase truck)
inline constexpr Col SALESTOTAL{12, 10};  // total 1: sales, money text 10; blank = never added
inline constexpr Col COSTTOTAL{22, 10};  // total 2: cost of goods sold
inline constexpr Col CREDTOTAL{32, 10};  // total 3: credits
inline constexpr Col ADJTOTAL{42, 10};  // total 4: adjustments
inline constexpr Col TAXTOTAL{52, 10};  // total 5: tax
inline constexpr Col DISCTOTAL{62, 10};  // total 6: discounts
inline constexpr Col PAYTOTAL{72, 10};  // total 7: payments
inline constexpr Col PURCHTOTAL{82, 10};  // total 8: purchases
inline constexpr Col PCREDTOTAL{92, 10};  // total 9: purchase credits
inline constexpr ColArray TOTAL{12, 10, 10, 9};  // total n = 1..9, SALESTOTAL .. PCREDTOTAL
inline constexpr DbfField kFields[] = {
  {"DATE", 8}, {"ROUND", 2}, {"SALESTOTAL", 10}, {"COSTTOTAL", 10}, {"CREDTOTAL", 10},
  {"ADJTOTAL", 10}, {"TAXTOTAL", 10}, {"DISCTOTAL", 10}, {"PAYTOTAL", 10}, {"PURCHTOTAL", 10},
  {"PCREDTOTAL", 10}, {"FILLER1", 1},
};
inline constexpr TagSpec kTags[] = {
    {"DATE", "DATE+ROUND", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"DATE", DATE}, {"ROUND", ROUND}, {"SALESTOTAL", SALESTOTAL}, {"COSTTOTAL", COSTTOTAL},
  {"CREDTOTAL", CREDTOTAL}, {"ADJTOTAL", ADJTOTAL}, {"TAXTOTAL", TAXTOTAL},
  {"DISCTOTAL", DISCTOTAL}, {"PAYTOTAL", PAYTOTAL}, {"PURCHTOTAL", PURCHTOTAL},
  {"PCREDTOTAL", PCREDTOTAL}, {"TOTAL", TOTAL, true},
};
inline constexpr Table kTable{29, "summary", "summary", kWidth, kFields, kTags, kColumns};
}  // namespace summary

// 30 stockman: stock counts per day and product. Older data folders hold 27 characters or fewer
// (without STOCKCRED); readers test the record width.
namespace stockman {
inline constexpr int kWidth = 28;
inline constexpr Col DATE{2, 8};  // day the count is the start quantity of, yyyymmdd
inline constexpr Col PRODCODE{10, 4};  // product code
inline constexpr Col STOCKCOUNT{14, 6};  // units at start of day, right-justified; blank = 0
// units credited that day, right-justified; blank = 0 (28-wide table only)
inline constexpr Col STOCKCRED{21, 6};
inline constexpr DbfField kFields[] = {
  {"DATE", 8}, {"PRODCODE", 4}, {"STOCKCOUNT", 6}, {"FILLER1", 1}, {"STOCKCRED", 6}, {"FILLER2", 2},
};
inline constexpr TagSpec kTags[] = {
    {"DATE", "DATE+PRODCODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"DATE", DATE}, {"PRODCODE", PRODCODE}, {"STOCKCOUNT", STOCKCOUNT}, {"STOCKCRED", STOCKCRED},
};
inline constexpr Table kTable{30, "stockman", "stockman", kWidth, kFields, kTags, kColumns};
}  // namespace stockman

// 31 daystock: stock required per round, week of the fortnight, weekday and product.
namespace daystock {
inline constexpr int kWidth = 16;
// round (2, right-justified; 2 blanks = all rounds) + fortnight week (1: "1"/"2") + day of week (1:
// "1"-"7")
inline constexpr Col RDWKDAY{2, 4};
inline constexpr Col PRODCODE{6, 4};  // product code
inline constexpr Col QTY{10, 6};  // quantity, right-justified; 6 blanks = 0
inline constexpr DbfField kFields[] = {
  {"RDWKDAY", 4}, {"PRODCODE", 4}, {"QTY", 6}, {"FILLER1", 1},
};
inline constexpr TagSpec kTags[] = {
    {"PROD", "PRODCODE+RDWKDAY", kNotDeleted},
    {"RDWKDAY", "RDWKDAY+PRODCODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"RDWKDAY", RDWKDAY}, {"PRODCODE", PRODCODE}, {"QTY", QTY},
};
inline constexpr Table kTable{31, "daystock", "daystock", kWidth, kFields, kTags, kColumns};
}  // namespace daystock

// 32 Sinvoice: supplier invoices charged to ledger accounts.
namespace sinvoice {
inline constexpr int kWidth = 56;
inline constexpr Col SUPPCODE{2, 4};  // supplier code
inline constexpr Col DATE{6, 8};  // invoice date yyyymmdd
inline constexpr Col GLCODE{14, 4};  // ledger account charged
inline constexpr Col INVTOTAL{18, 8};  // total incl. GST, money text 8
inline constexpr Col INVDETAILS{26, 16};  // details, blank-padded
inline constexpr Col NUM{42, 7};  // serial number (number.dat record 5), right-justified
inline constexpr Col INVGST{49, 8};  // GST included, money text 8
inline constexpr DbfField kFields[] = {
  {"SUPPCODE", 4}, {"DATE", 8}, {"GLCODE", 4}, {"INVTOTAL", 8}, {"INVDETAILS", 16}, {"NUM", 7},
  {"INVGST", 8},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "SUPPCODE+DATE+NUM", kNotDeleted},
    {"GLCODE", "GLCODE+DATE", kNotDeleted},
    {"DATE", "DATE+GLCODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"SUPPCODE", SUPPCODE}, {"DATE", DATE}, {"GLCODE", GLCODE}, {"INVTOTAL", INVTOTAL},
  {"INVDETAILS", INVDETAILS}, {"NUM", NUM}, {"INVGST", INVGST},
};
inline constexpr Table kTable{32, "Sinvoice", "Sinvoice", kWidth, kFields, kTags, kColumns};
}  // namespace sinvoice

// 33 prelim: preliminary sales per customer, date, round and product.
namespace prelim {
inline constexpr int kWidth = 28;
inline constexpr Col CUSTCODE{2, 4};  // customer code; "0000" in a free record
inline constexpr Col DATE{6, 8};  // delivery date yyyymmdd
inline constexpr Col ROUND{14, 2};  // round, right-justified (" 5")
inline constexpr Col PRODGROUP{16, 4};  // product group when written
inline constexpr Col PRODCODE{20, 4};  // product code
inline constexpr Col PRELIMQTY{24, 3};  // quantity, right-justified; 3 blanks = 0
inline constexpr DbfField kFields[] = {
  {"CUSTCODE", 4}, {"DATE", 8}, {"ROUND", 2}, {"PRODGROUP", 4}, {"PRODCODE", 4}, {"PRELIMQTY", 3},
  {"FILLER1", 2},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CUSTCODE+DATE+ROUND+PRODGROUP+PRODCODE", kNotDeleted},
    {"DATE", "DATE+PRODCODE+ROUND", kNotDeleted},
    {"DATE2", "DATE+ROUND+CUSTCODE+PRODGROUP+PRODCODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CUSTCODE", CUSTCODE}, {"DATE", DATE}, {"ROUND", ROUND}, {"PRODGROUP", PRODGROUP},
  {"PRODCODE", PRODCODE}, {"PRELIMQTY", PRELIMQTY},
};
inline constexpr Table kTable{33, "prelim", "Prelim", kWidth, kFields, kTags, kColumns};
}  // namespace prelim

// 34 order: orders to suppliers.
namespace order {
inline constexpr int kWidth = 36;
inline constexpr Col CODE{2, 4};  // supplier code; zeros freed
inline constexpr Col DATE{6, 8};  // pick-up/delivery date yyyymmdd
inline constexpr Col PRODCODE{14, 4};  // product code
inline constexpr Col ORDERQTY{18, 5};  // quantity, right-justified
// order reference: "R"+round(2)+" T"+load truck(2)+" " (load truck at 28-29)
inline constexpr Col ORDERID{23, 8};
inline constexpr Col TRUCK{31, 2};  // delivery round, right-justified
inline constexpr Col ORDERTIME{33, 4};  // time hhmm or 4 blanks
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"PRODCODE", 4}, {"ORDERQTY", 5}, {"ORDERID", 8}, {"TRUCK", 2},
  {"ORDERTIME", 4},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+TRUCK+DATE+PRODCODE", kNotDeleted},
    {"CODEDATE", "CODE+DATE+PRODCODE", kNotDeleted},
    {"PROD", "PRODCODE+DATE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"PRODCODE", PRODCODE}, {"ORDERQTY", ORDERQTY},
  {"ORDERID", ORDERID}, {"TRUCK", TRUCK}, {"ORDERTIME", ORDERTIME},
};
inline constexpr Table kTable{34, "order", "order", kWidth, kFields, kTags, kColumns};
}  // namespace order

// 35 leftover: left-over stock counts per day and product.
namespace leftover {
inline constexpr int kWidth = 24;
inline constexpr Col DATE{2, 8};  // date of the count yyyymmdd
inline constexpr Col PRODCODE{10, 4};  // product code
inline constexpr Col LEFTQTY{14, 6};  // quantity counted as typed, right-justified; 6 blanks none
inline constexpr DbfField kFields[] = {
  {"DATE", 8}, {"PRODCODE", 4}, {"LEFTQTY", 6}, {"FILLER1", 5},
};
inline constexpr TagSpec kTags[] = {
    {"DATE", "DATE+PRODCODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"DATE", DATE}, {"PRODCODE", PRODCODE}, {"LEFTQTY", LEFTQTY},
};
inline constexpr Table kTable{35, "leftover", "leftover", kWidth, kFields, kTags, kColumns};
}  // namespace leftover

// 36 ordernum: customer order numbers per delivery, with their payment.
namespace ordernum {
inline constexpr int kWidth = 64;
// customer order number, blank-padded right; "000000000000" in first 12 = free
inline constexpr Col ORDERNO{2, 16};
inline constexpr Col CODE{18, 4};  // customer code
inline constexpr Col ROUND{22, 2};  // truck (round)
inline constexpr Col DATE{24, 8};  // delivery date yyyymmdd
inline constexpr Col ORDERAMT{32, 8};  // value of the delivery, money text 8
inline constexpr Col PAIDDATE{40, 8};  // date paid (payment entry)
inline constexpr Col PAIDAMOUNT{48, 8};  // amount paid against the order, money text 8
inline constexpr Col CHEQUENO{56, 8};  // cheque number of the payment
inline constexpr Col PAIDFULL{64, 1};  // "1" paid in full
inline constexpr DbfField kFields[] = {
  {"ORDERNO", 16}, {"CODE", 4}, {"ROUND", 2}, {"DATE", 8}, {"ORDERAMT", 8}, {"PAIDDATE", 8},
  {"PAIDAMOUNT", 8}, {"CHEQUENO", 8}, {"PAIDFULL", 1},
};
inline constexpr TagSpec kTags[] = {
    {"ORDERNO", "CODE+ORDERNO", kNotDeleted},
    {"CODE", "CODE+DATE+ROUND", kNotDeleted},
    {"DATE", "DATE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"ORDERNO", ORDERNO}, {"CODE", CODE}, {"ROUND", ROUND}, {"DATE", DATE}, {"ORDERAMT", ORDERAMT},
  {"PAIDDATE", PAIDDATE}, {"PAIDAMOUNT", PAIDAMOUNT}, {"CHEQUENO", CHEQUENO},
  {"PAIDFULL", PAIDFULL},
};
inline constexpr Table kTable{36, "ordernum", "ordernum", kWidth, kFields, kTags, kColumns};
}  // namespace ordernum

// 37 contract: contract rates per product group from a date. RATEKIND chooses the rates: "*"/"#"
// RATEA, blank/"%" RATEB, "$"/"@" RATEC.
namespace contract {
inline constexpr int kWidth = 232;
inline constexpr Col APPLYFROM{2, 8};  // first day rates apply, yyyymmdd
inline constexpr Col PRODGRP{10, 4};  // product group code
// RateKind "*"/"#": six rates of 3, left-justified as typed
inline constexpr ColArray RATEA{14, 3, 3, 6};
// RateKind blank/"%": four rates of 4; cols 30-31 blank
inline constexpr ColArray RATEB{14, 4, 4, 4};
// "*" A cents, "#" A percent; blank B cents, "%" B percent; "$" C cents, "@" C percent
inline constexpr Col RATEKIND{32, 1};
// RateKind "$"/"@": eighteen rates of 5; blanks in formats A and B
inline constexpr ColArray RATEC{33, 5, 5, 18};
inline constexpr DbfField kFields[] = {
  {"APPLYFROM", 8}, {"PRODGRP", 4}, {"RATEA1", 3}, {"RATEA2", 3}, {"RATEA3", 3}, {"RATEA4", 3},
  {"RATEA5", 3}, {"RATEA6", 3}, {"RATEKIND", 1}, {"RATEC1", 5}, {"RATEC2", 5}, {"RATEC3", 5},
  {"RATEC4", 5}, {"RATEC5", 5}, {"RATEC6", 5}, {"RATEC7", 5}, {"RATEC8", 5}, {"RATEC9", 5},
  {"RATEC10", 5}, {"RATEC11", 5}, {"RATEC12", 5}, {"RATEC13", 5}, {"RATEC14", 5}, {"RATEC15", 5},
  {"RATEC16", 5}, {"RATEC17", 5}, {"RATEC18", 5}, {"FILLER1", 110},
};
inline constexpr TagSpec kTags[] = {
    {"GROUP", "PRODGRP+APPLYFROM", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"APPLYFROM", APPLYFROM}, {"PRODGRP", PRODGRP}, {"RATEA", RATEA}, {"RATEB", RATEB, true},
  {"RATEKIND", RATEKIND}, {"RATEC", RATEC},
};
inline constexpr Table kTable{37, "contract", "contract", kWidth, kFields, kTags, kColumns};
}  // namespace contract

// 38 docketno: delivery docket numbers per customer, date and truck.
namespace docketno {
inline constexpr int kWidth = 25;
inline constexpr Col CODE{2, 4};  // customer code; "0000" = free for reuse
inline constexpr Col DATE{6, 8};  // delivery date yyyymmdd
inline constexpr Col ROUND{14, 2};  // truck (round) as invprod TruckNo
inline constexpr Col DOCKET{16, 10};  // docket number, blank-padded right
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"ROUND", 2}, {"DOCKET", 10},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+DATE+ROUND", kNotDeleted},
    {"DATE", "DATE", kNotDeleted},
    {"DOCKET", "DOCKET", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"ROUND", ROUND}, {"DOCKET", DOCKET},
};
inline constexpr Table kTable{38, "docketno", "docketno", kWidth, kFields, kTags, kColumns};
}  // namespace docketno

// 39 autosusp: automatic suspension state per customer.
namespace autosusp {
inline constexpr int kWidth = 24;
inline constexpr Col CODE{2, 4};  // customer code; "0000" freed
inline constexpr Col REJECTDATE{6, 8};  // last refused sale, or warning date, yyyymmdd; blank none
inline constexpr Col SUSPDATE{14, 8};  // yyyymmdd set by the suspension run; blank none
inline constexpr Col ADMINFEE{22, 1};  // "1" admin fee charged
inline constexpr Col IMPORTFILE{23, 1};  // "1" written into a warning-letter merge file
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"REJECTDATE", 8}, {"SUSPDATE", 8}, {"ADMINFEE", 1}, {"IMPORTFILE", 1},
  {"FILLER1", 1},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"REJECTDATE", REJECTDATE}, {"SUSPDATE", SUSPDATE}, {"ADMINFEE", ADMINFEE},
  {"IMPORTFILE", IMPORTFILE},
};
inline constexpr Table kTable{39, "autosusp", "autosusp", kWidth, kFields, kTags, kColumns};
}  // namespace autosusp

// 40 SPdetail: details of supplier payments.
namespace spdetail {
inline constexpr int kWidth = 52;
inline constexpr Col CODE{2, 4};  // supplier code
inline constexpr Col DATE{6, 8};  // payment date yyyymmdd
inline constexpr Col CHEQNUM{14, 7};  // cheque number
inline constexpr Col PAYDETAILS{21, 32};  // details text, blank-padded
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"CHEQNUM", 7}, {"PAYDETAILS", 32},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+DATE+CHEQNUM", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"CHEQNUM", CHEQNUM}, {"PAYDETAILS", PAYDETAILS},
};
inline constexpr Table kTable{40, "SPdetail", "SPdetail", kWidth, kFields, kTags, kColumns};
}  // namespace spdetail

// 41 complain: customer complaints.
namespace complain {
inline constexpr int kWidth = 164;
inline constexpr Col CODE{2, 4};  // customer code; "0000" in a freed record
inline constexpr Col DATE{6, 8};  // day of entry, yyyymmdd
inline constexpr Col COMPLTEXT{14, 150};  // text, blank-padded (CR LF pairs kept)
inline constexpr Col COMPLSTATE{164, 1};  // blank open complaint; "1" resolved; "2" resolution note
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"DATE", 8}, {"COMPLTEXT", 150}, {"COMPLSTATE", 1},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE+DATE", kNotDeleted},
    {"DATE", "DATE+CODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"DATE", DATE}, {"COMPLTEXT", COMPLTEXT}, {"COMPLSTATE", COMPLSTATE},
};
inline constexpr Table kTable{41, "complain", "complain", kWidth, kFields, kTags, kColumns};
}  // namespace complain

// 42 town2: towns and postcodes.
namespace town2 {
inline constexpr int kWidth = 56;
inline constexpr Col TOWN{2, 34};  // town name, upper case
inline constexpr Col PCODE{36, 4};  // postcode
inline constexpr Col TOWNNUM{56, 1};  // number shown under "Number"
inline constexpr DbfField kFields[] = {
  {"TOWN", 34}, {"PCODE", 4}, {"FILLER1", 16}, {"TOWNNUM", 1},
};
inline constexpr TagSpec kTags[] = {
    {"TOWN", "TOWN", kNotDeleted},
    {"PCODE", "PCODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"TOWN", TOWN}, {"PCODE", PCODE}, {"TOWNNUM", TOWNNUM},
};
inline constexpr Table kTable{42, "town2", "town2", kWidth, kFields, kTags, kColumns};
}  // namespace town2

// 43 HoldRet: returns held per truck and product.
namespace holdret {
inline constexpr int kWidth = 20;
inline constexpr Col TRUCK{2, 2};  // truck number
inline constexpr Col PRODCODE{4, 4};  // product code
inline constexpr Col QTY{8, 4};  // units returned on the stored day
inline constexpr Col RETURNDATE{12, 8};  // yyyymmdd of the stored day
inline constexpr DbfField kFields[] = {
  {"TRUCK", 2}, {"PRODCODE", 4}, {"QTY", 4}, {"RETURNDATE", 8}, {"FILLER1", 1},
};
inline constexpr TagSpec kTags[] = {
    {"TRUCK", "TRUCK+PRODCODE", ""},
    {"PROD", "PRODCODE+TRUCK", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"TRUCK", TRUCK}, {"PRODCODE", PRODCODE}, {"QTY", QTY}, {"RETURNDATE", RETURNDATE},
};
inline constexpr Table kTable{43, "HoldRet", "HoldRet", kWidth, kFields, kTags, kColumns};
}  // namespace holdret

// 44 PBarCode: product bar codes and linked products.
namespace pbarcode {
inline constexpr int kWidth = 24;
inline constexpr Col PRODCODE{2, 4};  // product code
inline constexpr Col BARCODE{6, 13};  // bar code, blank-padded (LinkedProducts off)
// LinkedProducts on: "#G " (kg product) or "#K " (gram product); 13 blanks if not linked
inline constexpr Col LINKMARK{6, 3};
// LinkedProducts on: code of the linked product; cols 13-18 blank
inline constexpr Col LINKEDPROD{9, 4};
inline constexpr Col SUPPCODE{19, 4};  // default supplier; 4 blanks = any
inline constexpr Col CRATEUNITS{23, 2};  // units in a crate, left-justified
inline constexpr DbfField kFields[] = {
  {"PRODCODE", 4}, {"BARCODE", 13}, {"SUPPCODE", 4}, {"CRATEUNITS", 2},
};
inline constexpr TagSpec kTags[] = {
    {"PRODCODE", "PRODCODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"PRODCODE", PRODCODE}, {"BARCODE", BARCODE}, {"LINKMARK", LINKMARK, true},
  {"LINKEDPROD", LINKEDPROD, true}, {"SUPPCODE", SUPPCODE}, {"CRATEUNITS", CRATEUNITS},
};
inline constexpr Table kTable{44, "PBarCode", "PBarCode", kWidth, kFields, kTags, kColumns};
}  // namespace pbarcode

// 45 dateadd: the date each customer was created.
namespace dateadd {
inline constexpr int kWidth = 32;
inline constexpr Col CODE{2, 4};  // customer code
inline constexpr Col ADDEDDATE{6, 8};  // date the customer was created, yyyymmdd
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"ADDEDDATE", 8}, {"FILLER1", 19},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"ADDEDDATE", ADDEDDATE},
};
inline constexpr Table kTable{45, "dateadd", "DateAdd", kWidth, kFields, kTags, kColumns};
}  // namespace dateadd

// 46 custdet: customer details: e-mail addresses, holiday, extended name.
namespace custdet {
inline constexpr int kWidth = 400;
inline constexpr Col CODE{2, 4};  // customer code; "0000" = free record
inline constexpr Col EMAIL1{6, 40};  // characters 1-40 of e-mail address 1 (PDF invoices)
inline constexpr Col EMAIL2{46, 50};  // e-mail address 2
inline constexpr Col EMAIL1TAIL{96, 10};  // characters 41-50 of e-mail address 1
inline constexpr Col HOLIDAYFRM{273, 8};  // away from yyyymmdd
inline constexpr Col HOLIDAYTO{281, 8};  // away until yyyymmdd
inline constexpr Col HOLIDAYON{289, 1};  // "1" holiday recorded, "0" removed
inline constexpr Col EXTNAME{290, 40};  // extended customer name, blank-padded
inline constexpr Col INCDISC{331, 1};  // "1" incorporate discount into invoice prices, blank not
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"EMAIL1", 40}, {"EMAIL2", 50}, {"EMAIL1TAIL", 10}, {"FILLER1", 167},
  {"HOLIDAYFRM", 8}, {"HOLIDAYTO", 8}, {"HOLIDAYON", 1}, {"EXTNAME", 40}, {"FILLER2", 1},
  {"INCDISC", 1}, {"FILLER3", 69},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"EMAIL1", EMAIL1}, {"EMAIL2", EMAIL2}, {"EMAIL1TAIL", EMAIL1TAIL},
  {"HOLIDAYFRM", HOLIDAYFRM}, {"HOLIDAYTO", HOLIDAYTO}, {"HOLIDAYON", HOLIDAYON},
  {"EXTNAME", EXTNAME}, {"INCDISC", INCDISC},
};
inline constexpr Table kTable{46, "custdet", "CustDet", kWidth, kFields, kTags, kColumns};
}  // namespace custdet

// 47 OrderFFS: fee-for-service customer order numbers of supplier orders.
namespace orderffs {
inline constexpr int kWidth = 40;
inline constexpr Col SUPPCODE{2, 4};  // supplier code
inline constexpr Col TRUCK{6, 2};  // round, right-justified
inline constexpr Col DATE{8, 8};  // date yyyymmdd
inline constexpr Col FFSCUST{16, 4};  // Fee-for-Service customer code
inline constexpr Col CUSTORDNO{20, 16};  // customer purchase order number, blank-padded
inline constexpr DbfField kFields[] = {
  {"SUPPCODE", 4}, {"TRUCK", 2}, {"DATE", 8}, {"FFSCUST", 4}, {"CUSTORDNO", 16}, {"FILLER1", 5},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "SUPPCODE+TRUCK+DATE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"SUPPCODE", SUPPCODE}, {"TRUCK", TRUCK}, {"DATE", DATE}, {"FFSCUST", FFSCUST},
  {"CUSTORDNO", CUSTORDNO},
};
inline constexpr Table kTable{47, "OrderFFS", "Orderffs", kWidth, kFields, kTags, kColumns};
}  // namespace orderffs

// 48 Webin: changes waiting for the web-order side.
namespace webin {
inline constexpr int kWidth = 16;
inline constexpr Col TYPE{2, 1};  // kind "1"-"6"; "0" once dealt with by the web side
inline constexpr Col CODE{3, 4};  // customer, product or group code
inline constexpr Col DATE{7, 8};  // kinds 1-4: date yyyymmdd
inline constexpr Col WEBWEEK{7, 1};  // kinds 5-6: standing-order week "1","2","3"
inline constexpr DbfField kFields[] = {
  {"TYPE", 1}, {"CODE", 4}, {"DATE", 8}, {"FILLER1", 2},
};
inline constexpr TagSpec kTags[] = {
    {"TCODE", "TYPE+CODE+DATE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"TYPE", TYPE}, {"CODE", CODE}, {"DATE", DATE}, {"WEBWEEK", WEBWEEK, true},
};
inline constexpr Table kTable{48, "Webin", "WebIn", kWidth, kFields, kTags, kColumns};
}  // namespace webin

// 49 SuppMore: more supplier details: mobile and e-mail.
namespace suppmore {
inline constexpr int kWidth = 69;
inline constexpr Col CODE{2, 4};  // supplier code
inline constexpr Col MOBILE{6, 14};  // mobile telephone
inline constexpr Col EMAIL{20, 50};  // e-mail address
inline constexpr DbfField kFields[] = {
  {"CODE", 4}, {"MOBILE", 14}, {"EMAIL", 50},
};
inline constexpr TagSpec kTags[] = {
    {"CODE", "CODE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"CODE", CODE}, {"MOBILE", MOBILE}, {"EMAIL", EMAIL},
};
inline constexpr Table kTable{49, "SuppMore", "SuppMore", kWidth, kFields, kTags, kColumns};
}  // namespace suppmore

// 50 Parmalat: Parmalat transfer files made and sent.
namespace parmalat {
inline constexpr int kWidth = 128;
inline constexpr Col TYPE{2, 1};  // "1" bulk billing file, "2" distributor order file
inline constexpr Col DATE{3, 8};  // delivery date yyyymmdd
inline constexpr Col ALLCUST{11, 1};  // "1" all customers, "0" Selected Customers Only
inline constexpr Col TESTONLY{12, 1};  // "1" TEST ONLY ticked
// order files: round, 2 digits leading zero; blank for bulk billing
inline constexpr Col ROUNDNO{13, 2};
inline constexpr Col SENTMARK{112, 1};  // " " waiting, "1" sent, "X" file missing from outbox
inline constexpr DbfField kFields[] = {
  {"TYPE", 1}, {"DATE", 8}, {"ALLCUST", 1}, {"TESTONLY", 1}, {"ROUNDNO", 2}, {"FILLER1", 97},
  {"SENTMARK", 1}, {"FILLER2", 16},
};
inline constexpr TagSpec kTags[] = {
    {"TDATE", "TYPE+DATE", kNotDeleted},
};
inline constexpr NamedCol kColumns[] = {
  {"TYPE", TYPE}, {"DATE", DATE}, {"ALLCUST", ALLCUST}, {"TESTONLY", TESTONLY},
  {"ROUNDNO", ROUNDNO}, {"SENTMARK", SENTMARK},
};
inline constexpr Table kTable{50, "Parmalat", "Parmalat", kWidth, kFields, kTags, kColumns};
}  // namespace parmalat

// clang-format on

}  // namespace shared::schema
