// The limits of a number field of a record: fixed-width text of Width characters with Decimals
// places after the point, a "-" taking one of them. A number typed into a box that such a field
// stores is refused at its box when the field cannot hold it, with a message that names the
// limit, so that nothing is saved cut short.
#pragma once

#include <string>
#include <string_view>

namespace shared {

struct NumberField {
    int Width = 0;
    int Decimals = 0;
};

// The largest value the field holds with all its decimals (99999.99 for 8 with 2, 999.9999 for 8
// with 4, 999 for 3 with none) and the smallest (-9999.99, -99.9999, -99).
double FieldMax(NumberField f);
double FieldMin(NumberField f);

// Empty when value, rounded to the field's decimals, lies between FieldMin and FieldMax; else
// what + " cannot be more than " + the largest + "!" (or " cannot be less than " the smallest).
std::string OverFieldLimit(std::string_view what, double value, NumberField f);

// Empty when the GST included in a total is no more than the total itself (in cents, either
// sign); else "The GST cannot be more than the total!".
std::string GstOverTotal(double total, double gst);

}  // namespace shared
