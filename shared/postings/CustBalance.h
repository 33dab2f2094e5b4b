// Customer balance and ageing: the balance (10-character money text at column 363) and the
// nine weekly buckets AgedBal(1..9) (8 characters each from column 373; the current delivery
// week first, the ninth holding every older week) of the customer record, kept so that the
// buckets add up to the balance. Also the paid amount of a week (payinv) and the credit-limit
// check with its refusal record (autosusp).
//
// The record procedures work on a record string and are what the table procedures below apply
// to the record they seek and write back.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace shared {

class Core;

// W(1..9) as yyyymmdd: the first day of the week of each bucket, W(1) = weekStart and W(k)
// 7(k - 1) days earlier. Index 0 is unused.
using AgeWeeks = std::array<std::string, 10>;
AgeWeeks AgeWeekStarts(std::string_view weekStart);

// The bucket k (1..9) whose week a transaction week falls in: the oldest k with
// transWeek <= W(k) (dates as text); 0 when the week lies after W(1).
int BucketOfWeek(std::string_view transWeek, const AgeWeeks& w);

// Books amount (debit positive, credit negative) into the balance and the bucket of transWeek;
// a credit pays that week first and then the newer weeks, never the older ones.
void BookCustBal(std::string& rec, double amount, std::string_view transWeek, const AgeWeeks& w);
// Takes amount off the balance and the bucket of transWeek (the current week's bucket when the
// week lies after it), then nets every credit against the oldest debts.
void ReduceCustBalRec(std::string& rec, double amount, std::string_view transWeek, const AgeWeeks& w);
// Moves every positive bucket one week older, passes times; credits stay. True when a bucket
// moved (the record then needs writing).
bool AgeCustRec(std::string& rec, int passes);
// Whether adding amount to the balance of custRec goes over the credit limit of creditRec
// (whole dollars at 343-348; 10 or less means no limit; reaching it exactly is allowed). An
// amount below 0 (a save that lowers what the customer owes) is never over the limit.
bool OverCreditLimit(std::string_view custRec, std::string_view creditRec, double amount);
// What the customer record holds in its balance or an ageing bucket that the field cannot hold
// (a value written cut short reads beyond the field's limit), refused by name ("The customer's
// balance cannot be more than ..."); empty when every field holds its value.
std::string CustRecOverLimit(std::string_view rec);
// CustRecOverLimit of the customer on slot after amount is booked for date as AddToCustBal books
// it; reads the record (engine errors throw WriteFailed), writes nothing. Empty when the
// customer is not on file.
std::string CustBalOverLimit(Core& core, std::string_view custKey, double amount, int slot,
                             std::string_view date);
// The autosusp record of a refusal: the code and the rejection date, blanks elsewhere, so a new
// refusal clears the suspension date and the fee and merge-file flags of an earlier one.
std::string RejectRecord(std::string_view custCode, std::string_view today);

// The table procedures. The customer table is open on slot with its code tag; a customer that is
// not on file changes nothing. A write refused, or a seek or walk for one that meets an engine
// error, throws shared::WriteFailed (shared/records/WriteChecks.h): the save stops there.
// Books amount for the transaction dated date (yyyymmdd); leaves DayNo, TransWeek and PrevWeek
// describing that date.
void AddToCustBal(Core& core, std::string_view custKey, double amount, int slot, std::string_view date);
// Takes amount off for the week in TransWeek, as the caller set it.
void ReduceCustBal(Core& core, std::string_view custKey, double amount, int slot);
// Ages every customer by one week per week rolled: count - 1 passes, at least one for any count
// of 1 or more, none below 1 (the start-up passes the weeks rolled plus one; the manual roll
// passes 2). Opens and closes the customer table on
// slot 1. Shows "Ageing Customers .." through status when given. False when the table could not
// be opened; a customer not written throws (the table closed).
bool AgeAll(Core& core, int count, const std::function<void(const std::string&)>& status = {});
// The paid amount of the account dated date (a week's last day, a cash-daily day or a month's
// last day, as payinv holds it) for the customer whose record the form holds (custRec, code at
// columns 2-5); payinv is open on slot 10 with its code + date tag.
double SumPayInv(Core& core, std::string_view custRec, std::string_view date);
// 1 when amount would take the customer over the credit limit (the refusal, dated the program's
// Today, is then written whole over the customer's autosusp record or appended; autosusp is open
// on slot with its code tag), 0 otherwise.
int ChkCreditLimit(Core& core, std::string_view custRec, std::string_view creditRec, double amount, int slot);

}  // namespace shared
