// The METADATA blocks of the auxiliary data file, as data.
#include "pellmar/processors/AuxMeta.h"

namespace pellmar {

namespace {

// Writes the field descriptions that stand before the row data, one set for the customer list and
// one for the sales summary. Two constant tables hold the fields, and Describe() turns each entry
// into three lines: the opening tag, its origin parameter and the closing tag. HeadingMeta() also
// opens the document's root element and leaves it open, so it has to come first, and the caller
// must write the closing tag after the last rows.
constexpr const char* kEol = "\r\n";

// One field of a description. The text members must not be null: an attribute that is to be left
// out is an empty string, since Describe() looks at the first character.
struct FieldDesc {
    const char* name;
    const char* type;
    const char* subtype;   // empty: none
    const char* decimals;  // empty: none
    const char* width;     // empty: none
    const char* column;    // origin column
};

// Puts quotes around a value without escaping it, so the value must already be fit to stand in an
// attribute.
std::string Q(std::string_view v) {
    return "\"" + std::string(v) + "\"";
}

// The order of the attributes is fixed: name, type, subtype, decimals, width. The indent moves the
// opening and closing tags by two blanks and the parameter line by four; fieldEnd lets a caller
// change how the opening tag ends.
void Describe(std::string& out, const FieldDesc& f, const char* table, bool indent,
              const char* fieldEnd = ">") {
    const std::string i2 = indent ? "  " : "", i4 = indent ? "    " : "";
    out += i2 + "<FIELD attrname=" + Q(f.name) + " fieldtype=" + Q(f.type);
    if (*f.subtype) out += std::string(" SUBTYPE=") + Q(f.subtype);
    if (*f.decimals) out += std::string(" DECIMALS=") + Q(f.decimals);
    if (*f.width) out += std::string(" WIDTH=") + Q(f.width);
    out += std::string(fieldEnd) + kEol;
    // The quotes around table and column are already written as entities, because they stand
    // inside a quoted value; escaping this text again would spoil them.
    out += i4 + "<PARAM Name=" + Q("ORIGIN") +
           " Value=" + Q(std::string("&quot;") + table + "&quot;.&quot;" + f.column + "&quot;") +
           " Roundtrip=" + Q("True") + " />" + kEol;
    out += i2 + "</FIELD>" + kEol;
}

// The fields are written in this order, and HeadingMeta() indents the first three by their
// position, so an entry put in at the top changes which lines are indented. TABLE_NAME is the one
// entry whose origin column differs from its own name.
const FieldDesc kCustomerFields[] = {
    {"TABLE_NAME", "string", "", "", "20", "CUSTOMER_LIST"},
    {"SALES_ORG", "string", "FixedChar", "", "3", "SALES_ORG"},
    {"DIST_ID", "i4", "", "", "", "DIST_ID"},
    {"PHONEFAX", "string", "", "", "20", "PHONEFAX"},
    {"EMAILADD", "string", "", "", "50", "EMAILADD"},
    {"ACCOUNT_NAME", "string", "", "", "50", "ACCOUNT_NAME"},
    {"ABN_NO", "string", "", "", "25", "ABN_NO"},
    {"PARM_SEG_CODE", "string", "", "", "15", "PARM_SEG_CODE"},
    {"REQUESTS_PRIVACY", "string", "FixedChar", "", "1", "REQUESTS_PRIVACY"},
    {"OLD_CUSID", "i4", "", "", "", "OLD_CUSID"},
    {"OLD_DIST_ID", "i4", "", "", "", "OLD_DIST_ID"},
};

// The names from QTY_MON to QTY_SUN must agree with the attributes that AuxData() builds from its
// day names. Each entry makes three lines: 34 fields give 102, and with two lines before and three
// after them the block has 107.
const FieldDesc kSalesFields[] = {
    {"TABLE_NAME", "string", "", "", "20", "TABLE_NAME"},
    {"WEEK_ENDING", "date", "", "", "", "WEEK_ENDING"},
    {"SALES_ORG", "string", "FixedChar", "", "3", "SALES_ORG"},
    {"DIST_ID", "i4", "", "", "", "DIST_ID"},
    {"CUSID", "i4", "", "", "", "CUSID"},
    {"ADJ_ID", "i4", "", "", "", "ADJ_ID"},
    {"DEL_DESCRIPTION", "string", "", "", "50", "DEL_DESCRIPTION"},
    {"PRODID", "string", "", "", "15", "PRODID"},
    {"PRODIDX", "i4", "", "", "", "PRODIDX"},
    {"MATERIAL_DESCRIPTION", "string", "", "", "50", "MATERIAL_DESCRIPTION"},
    {"VOLUME", "r8", "", "", "", "VOLUME"},
    {"CURR_PRICE", "r8", "", "", "", "CURR_PRICE"},
    {"CURR_COST", "r8", "", "", "", "CURR_COST"},
    {"PRICE", "fixed", "", "4", "18", "PRICE"},
    {"COST", "r8", "", "", "", "COST"},
    {"DISTYPE", "string", "", "", "10", "DISTYPE"},
    {"DISDIS", "fixed", "", "4", "18", "DISDIS"},
    {"SUPDIS", "fixed", "", "4", "18", "SUPDIS"},
    {"DISDISR", "fixed", "", "4", "18", "DISDISR"},
    {"SUPDISR", "fixed", "", "4", "18", "SUPDISR"},
    {"DISDIS_PERCENTAGE", "fixed", "", "4", "18", "DISDIS_PERCENTAGE"},
    {"SUPDIS_PERCENTAGE", "fixed", "", "4", "18", "SUPDIS_PERCENTAGE"},
    {"LEVY", "fixed", "", "4", "18", "LEVY"},
    {"GST", "fixed", "", "4", "18", "GST"},
    {"QTY_DEL", "i4", "", "", "", "QTY_DEL"},
    {"QTY_ORD", "i4", "", "", "", "QTY_ORD"},
    {"QTY_RET", "i4", "", "", "", "QTY_RET"},
    {"QTY_MON", "i4", "", "", "", "QTY_MON"},
    {"QTY_TUE", "i4", "", "", "", "QTY_TUE"},
    {"QTY_WED", "i4", "", "", "", "QTY_WED"},
    {"QTY_THU", "i4", "", "", "", "QTY_THU"},
    {"QTY_FRI", "i4", "", "", "", "QTY_FRI"},
    {"QTY_SAT", "i4", "", "", "", "QTY_SAT"},
    {"QTY_SUN", "i4", "", "", "", "QTY_SUN"},
};

}  // namespace

std::string HeadingMeta(std::string_view messageId) {
    std::string out;
    out += "<?xml version=" + Q("1.0") + " encoding=" + Q("utf-8") + "?>" + kEol;
    out +=
        "<AuxilliaryData schemaVersion=" + Q("1.0500") + " messageID=" + Q(messageId) + ">" + kEol;
    out += std::string("<METADATA>") + kEol + "  <FIELDS>" + kEol;
    int n = 0;
    // The count goes up before the comparison, so fields 1, 2 and 3 are indented and the rest
    // start at the left edge.
    for (const FieldDesc& f : kCustomerFields) Describe(out, f, "PARMA_CUS_LIST", ++n <= 3);
    out += std::string("</FIELDS>") + kEol + "<PARAMS />" + kEol + "</METADATA>" + kEol;
    return out;
}

std::string SalesMeta() {
    std::string out = std::string("<METADATA>") + kEol + "<FIELDS>" + kEol;
    for (const FieldDesc& f : kSalesFields)
        // The ADJ_ID field line ends with " > " as the receiving side has always had it.
        Describe(out, f, "SUMMARY_DATA", false, std::string_view(f.name) == "ADJ_ID" ? " > " : ">");
    out += std::string("</FIELDS>") + kEol + "<PARAMS />" + kEol + "</METADATA>" + kEol;
    return out;
}

}  // namespace pellmar
