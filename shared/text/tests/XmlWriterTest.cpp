// The XML writer: its line layout, the five entities in an attribute, and the code page's
// bytes as UTF-8 (80-9F as the code page maps them, an accented letter as its two bytes).
#include <gtest/gtest.h>

#include "shared/text/XmlWriter.h"

TEST(XmlWriter, LinesOfAStartTagThatRunsOn) {
    shared::XmlWriter w;
    w.Declaration("1.0", "utf-8", true);
    w.Start("batch");
    w.Attr("type", "DEL");
    w.Attr("n", "1");
    w.Break();
    w.Attr("name", "A");
    w.EndStart();
    w.Start("item");
    w.Attr("code", "x");
    w.EndStart();
    w.End("item");
    w.End("batch");
    EXPECT_EQ(w.Text(),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<batch type=\"DEL\" n=\"1\"\r\n"
              "name=\"A\">\r\n"
              "<item code=\"x\">\r\n"
              "</item>\r\n"
              "</batch>\r\n");
    shared::XmlWriter plain;
    plain.Declaration("1.0", "utf-8", false);
    EXPECT_EQ(plain.Text(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
}

TEST(XmlWriter, EntitiesAndTheCodePageInValues) {
    const std::pair<std::string, std::string> cases[] = {
        {"A&B", "A&amp;B"},
        {"a<b", "a&lt;b"},
        {"a>b", "a&gt;b"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"O'Brien", "O&apos;Brien"},
        {"&&", "&amp;&amp;"},
        {"Caf\xE9", "Caf\xC3\xA9"},
        {"\x80", "\xE2\x82\xAC"},  // euro
        {"\x81", "\xC2\x81"},      // unassigned: the C1 control of the same value
        {"\x92", "\xE2\x80\x99"},  // right single quote
        {"\x9F", "\xC5\xB8"},      // Y diaeresis
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        // Control characters XML 1.0 does not allow are left out; tab, LF, CR and DEL stay.
        {"A\x01"
         "B\x1F",
         "AB"},
        {std::string("x\0y", 3), "xy"},
        {"\x1B[0m", "[0m"},
        {"a\tb\r\nc\x7F", "a\tb\r\nc\x7F"},
    };
    for (const auto& [in, out] : cases) {
        shared::XmlWriter w;
        w.Start("p");
        w.Attr("v", in);
        w.EndStart();
        EXPECT_EQ(w.Text(), "<p v=\"" + out + "\">\r\n") << in;
    }
}
