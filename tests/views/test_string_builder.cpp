/*
 * Exercises cStringBuilder as a text buffer whose length and capacity are separate: room grows in
 * whole steps of ChunkSize and stays until HeapMinimize or an empty text gives it back. Insert and
 * Remove take offsets from 0 and throw ZbError outside the text, while Find counts from 1 and
 * returns 0 for no match. The free room behind the text must never show in ToString or in a
 * search. Each test builds its own objects, so none depends on another.
 */
#include <gtest/gtest.h>

#include <string>

#include "season/errors.h"
#include "views/string_builder.h"

using namespace zb;

TEST(StringBuilder, GrowsInWholeChunksAndKeepsTheText) {
    cStringBuilder b;
    EXPECT_EQ(b.ToString(), "");
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.ChunkSize(), 8192);

    b.Append("0123456789");
    EXPECT_EQ(b.Length(), 10);
    EXPECT_EQ(b.Capacity(), 8192);
    b.Append("");
    EXPECT_EQ(b.Length(), 10);

    cStringBuilder big;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += static_cast<char>('a' + i % 26);
    big.AppendByVal(text.substr(0, 8000));
    big.Append(text.substr(8000));
    // 8000 characters fit one chunk; the other 12000 bring the text to 20000, which needs three
    // chunks of 8192.
    EXPECT_EQ(big.Capacity(), 24576);
    EXPECT_EQ(big.ToString(), text);

    // A new step applies to later growth only.
    big.ChunkSize(100);
    EXPECT_EQ(big.Capacity(), 24576);
    // 20000 + 4600 is 24600, 24 more than the room, so a single step of the new size 100 is added.
    big.Append(std::string(4600, 'x'));
    EXPECT_EQ(big.Capacity(), 24676);
    EXPECT_THROW(big.ChunkSize(0), ZbError);
    EXPECT_EQ(big.ChunkSize(), 100);
}

TEST(StringBuilder, InsertAndRemoveInsideTheTextOnly) {
    cStringBuilder b;
    b.Append("Zembra");
    b.Insert(0, ">");
    b.InsertByVal(3, "--");
    b.Insert(b.Length(), "!");
    EXPECT_EQ(b.ToString(), ">Ze--mbra!");

    // Valid offsets run from 0 to the length, where an insert appends. The text has 10 characters,
    // so -1 and 11 are the nearest bad ones.
    for (int32_t bad : {-1, b.Length() + 1}) {
        try {
            b.Insert(bad, "x");
            ADD_FAILURE() << bad;
        } catch (const ZbError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
        }
    }
    // Offset 8 plus 3 characters would end at 11, past the 10 there are. The range is refused as a
    // whole instead of being cut short, and the text stays unchanged.
    EXPECT_THROW(b.Remove(8, 3), ZbError);
    EXPECT_THROW(b.Remove(-1, 1), ZbError);
    EXPECT_THROW(b.Remove(1, -1), ZbError);
    EXPECT_EQ(b.ToString(), ">Ze--mbra!");

    b.Remove(3, 2);
    EXPECT_EQ(b.ToString(), ">Zembra!");
    b.Remove(6, 2);  // the last characters
    EXPECT_EQ(b.ToString(), ">Zembr");
    EXPECT_EQ(b.Capacity(), 8192);
    // The room freed behind the text is blank again and never shows.
    b.Append("a");
    EXPECT_EQ(b.ToString(), ">Zembra");
}

TEST(StringBuilder, FindLooksOnlyAtTheText) {
    cStringBuilder b;
    b.Append("<TD>Alpha</td> beta");
    struct Case {
        const char* what;
        int32_t start;
        int16_t compare;
        int32_t at;
    };
    // Compare 0 heeds case and 1 ignores it, so "</TD>" matches "</td>" at 10 only with 1. A start
    // below 1 searches from the beginning, and one past the 19 characters finds nothing.
    const Case cases[] = {
        {"</TD>", 1, 0, 0}, {"</TD>", 1, 1, 10}, {"a", 0, 0, 9},  {"a", 10, 0, 19},
        {"A", -5, 0, 5},    {"beta", 1, 0, 16},  {"a ", 1, 0, 0}, {"a", 20, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Find(c.what, c.start, c.compare), c.at) << c.what << " " << c.start;
    // The free blanks after the text are no part of a match.
    EXPECT_EQ(b.Find("beta "), 0);
    // Offset 14 is the blank after "</td>", so the text now ends in ">", with free room right
    // behind it.
    b.Remove(14, 5);
    EXPECT_EQ(b.Find("> "), 0);
}

TEST(StringBuilder, HeapMinimizeAndReplacingTheText) {
    cStringBuilder b;
    b.Append(std::string(20000, 'z'));
    b.TheString(std::string(100, 'q'));
    EXPECT_EQ(b.Capacity(), 24576);  // a shorter text keeps the room
    EXPECT_EQ(b.ToString(), std::string(100, 'q'));
    b.HeapMinimize();
    // 100 characters need one chunk, so two of the three are released; a second call has nothing
    // more to give back.
    EXPECT_EQ(b.Capacity(), 8192);
    EXPECT_EQ(b.ToString(), std::string(100, 'q'));
    b.HeapMinimize();
    EXPECT_EQ(b.Capacity(), 8192);

    b.TheString("");
    EXPECT_EQ(b.Length(), 0);
    // An empty text drops the room altogether, unlike the shorter text above; the next text starts
    // again with one chunk.
    EXPECT_EQ(b.Capacity(), 0);
    b.TheString("abc");
    EXPECT_EQ(b.ToString(), "abc");
    EXPECT_EQ(b.Capacity(), 8192);
}
