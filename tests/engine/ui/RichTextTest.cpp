// Rich-text markup: what counts as a tag, what stays literal, and how styles nest.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

using namespace sp;

namespace {

// Compact picture of the spans: text|b|i|#rrggbbaa or -|size.
std::string describe(std::string_view text) {
    std::string out;
    for (const RichTextSpan& s : RichText::Parse(text)) {
        if (!out.empty()) out += " / ";
        out.append("'").append(s.text).append("'");
        if (s.bold) out += " b";
        if (s.italic) out += " i";
        if (s.hasColor) out.append(" #").append(s.color.ToHex(true));
        if (s.size) out.append(" ").append(std::to_string(s.size));
    }
    return out;
}

struct Case {
    const char* input;
    const char* expected;
};

TEST(RichText, TagsNestAndAnythingMalformedStaysLiteral) {
    const Case cases[] = {
        {"plain", "'plain'"},
        {"a <b>bold</b> c", "'a ' / 'bold' b / ' c'"},
        {"<i>it</i>", "'it' i"},
        // The drift panel's coin gain: colour by name, size nested inside.
        {"12 345 <color=yellow><size=24>+5</size></color>", "'12 345 ' / '+5' #FFFF00FF 24"},
        {"Get <color=#00ff00ff>900</color> points", "'Get ' / '900' #00FF00FF / ' points'"},
        {"<color=#ff0000>R<color=#0000ff>B</color>R</color>", "'R' #FF0000FF / 'B' #0000FFFF / 'R' #FF0000FF"},
        {"<b><i>x</i></b>", "'x' b i"},
        {"<B>caps</B>", "'caps' b"},
        {"<color=\"red\">q</color>", "'q' #FF0000FF"},
        // Unknown tags and broken ones are shown as typed.
        {"<u>under</u>", "'<u>under</u>'"},
        {"<b>never closed", "'<b>never closed'"},
        {"stray </b> close", "'stray </b> close'"},
        {"<color=#zzzzzz>bad</color>", "'<color=#zzzzzz>bad</color>'"},
        {"<color=>empty</color>", "'<color=>empty</color>'"},
        {"<size=abc>x</size>", "'<size=abc>x</size>'"},
        {"<size=-3>x</size>", "'<size=-3>x</size>'"},
        {"<b>crossed<i>tags</b></i>", "'<b>crossed' / 'tags</b>' i"},
        {"a < b > c", "'a < b > c'"},
        {"unterminated <color=red", "'unterminated <color=red'"},
        {"<b=1>x</b>", "'<b=1>x</b>'"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.input), c.expected) << "input: " << c.input;
}

TEST(RichText, HugeSizesAreClampedAndStripRemovesOnlyRealTags) {
    auto spans = RichText::Parse("<size=99999999>big</size>");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].size, RichText::kMaxSize);
    EXPECT_EQ(RichText::Strip("<b>Lap</b> <u>2</u>/<color=red>3</color>"), "Lap <u>2</u>/3");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("h\xC3\xA9"), (std::u32string{U'h', 0xE9}));
    // A cut sequence, an overlong form and a surrogate each give one U+FFFD and go on.
    EXPECT_EQ(Utf8::Decode("a\xE2\x82"), (std::u32string{U'a', Utf8::kReplacement, Utf8::kReplacement}));
    EXPECT_EQ(Utf8::Decode("\xC0\xAFz"), (std::u32string{Utf8::kReplacement, U'z'}));
    EXPECT_EQ(Utf8::Decode("\xED\xA0\x80"), (std::u32string{Utf8::kReplacement}));
    EXPECT_EQ(Utf8::Prefix("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    EXPECT_EQ(Utf8::Length("\xC3\xA9t\xC3\xA9"), 3u);
}

}  // namespace
