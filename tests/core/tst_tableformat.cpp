/*
 * Checks how TableFormat writes the numbers and texts of a separated table and how it reports a
 * separator that could not be told from them. Each test slot takes rows from its _data partner,
 * builds a format from a separator and a locale, and compares the written text or the clash that
 * comes back. A clash has a kind, a mark and a text, where the mark is one character of the
 * separator. The slots share no state, so their order does not matter.
 */
#include "tableformat.h"

#include <QtTest>

// Numbers of text tables: grouping only where kept, where the separator holds
// no group mark and never in the C locale; the characters of the numbers and
// texts that a separator holds.
class TestTableFormat : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests, but a slot ending in _data only fills the table of
    // its partner, so the two names must change together.
    void numbers_data();
    void numbers();
    void texts_data();
    void texts();
    void noNegativeZero_data();
    void noNegativeZero();
    void nonFiniteMarks_data();
    void nonFiniteMarks();
    void cells_data();
    void cells();
};

namespace {

const QChar noBreakSpace(0x00a0);

QLocale named(const char *name)
{
    return QLocale(QString::fromLatin1(name));
}

} // namespace

void TestTableFormat::numbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("keepGrouping");
    // Characters that cells other than plain numbers may hold, handed to clash() beside the
    // separator; a hit among them counts as a clash with a number.
    QTest::addColumn<QString>("furtherMarks");
    QTest::addColumn<QString>("text"); // of -1234567.2 with one decimal
    QTest::addColumn<QString>("clash"); // empty: none

    const QLocale en = named("en_US"), pl = named("pl_PL"), de = named("de_DE");
    const QString plGrouped = "-1" + QString(noBreakSpace) + "234" + QString(noBreakSpace) + "567,2";

    QTest::newRow("en, tab") << en << "\t" << false << ""
                             << "-1234567.2"
                             << "";
    QTest::newRow("en, comma: the point locale's mark is free") << en << "," << false << ""
                                                                << "-1234567.2"
                                                                << "";
    QTest::newRow("en, grouping kept") << en << ";" << true << ""
                                       << "-1,234,567.2"
                                       << "";
    // Kept grouping would write -1,234,567.2, which a reader splitting at commas takes for three
    // cells. The format gives up the grouping instead of reporting a clash.
    QTest::newRow("en, grouping dropped: the group mark is the separator")
        << en << "," << true << ""
        << "-1234567.2"
        << "";
    // Each character of the separator counts by itself: the blanks are harmless, but the point
    // alone is enough for a clash and becomes its mark.
    QTest::newRow("en, separator holds the decimal point") << en << " . " << false << ""
                                                           << "-1234567.2"
                                                           << ".";
    QTest::newRow("pl, comma is the decimal mark") << pl << "," << false << ""
                                                   << "-1234567,2"
                                                   << ",";
    QTest::newRow("pl, semicolon") << pl << ";" << false << ""
                                   << "-1234567,2"
                                   << "";
    QTest::newRow("pl, grouping kept with a semicolon")
        << pl << ";" << true << "" << plGrouped << "";
    // The group mark is U+00A0 and the separator U+0020, yet the grouping goes, since a reader may
    // split at both. For texts the two stay distinct, as a row of texts_data() shows.
    QTest::newRow("pl, grouping dropped: a space splits like the no-break space")
        << pl << " " << true << ""
        << "-1234567,2"
        << "";
    QTest::newRow("pl, grouping dropped: a tab splits like the no-break space")
        << pl << "\t" << true << ""
        << "-1234567,2"
        << "";
    // A line break is white space too, but here the grouping stays, so the rule for space and tab
    // must not be widened to all white space.
    QTest::newRow("pl, grouping kept between lines") << pl << "\n" << true << "" << plGrouped << "";
    QTest::newRow("de, point separator drops the grouping, comma stays the mark")
        << de << "." << true << ""
        << "-1234567,2"
        << "";
    QTest::newRow("de, comma") << de << "," << false << ""
                               << "-1234567,2"
                               << ",";
    QTest::newRow("C locale, never grouped") << QLocale::c() << ";" << true << ""
                                             << "-1234567.2"
                                             << "";
    // The system's C locale (LANG=C) has grouping switched on.
    QLocale systemC("C");
    // DefaultNumberOptions clears OmitGroupSeparator, so plain QLocale formatting would group the
    // digits here. The row asks for grouping too, and the C locale must still win.
    systemC.setNumberOptions(QLocale::DefaultNumberOptions);
    QTest::newRow("the system's C locale, never grouped") << systemC << ";" << true << ""
                                                          << "-1234567.2"
                                                          << "";
    QTest::newRow("minus sign") << en << "-" << false << ""
                                << "-1234567.2"
                                << "-";
    // The written number holds no 0, yet 0 is the clash: a digit counts even when the value at
    // hand lacks it.
    QTest::newRow("digit in a custom separator") << en << "x0x" << false << ""
                                                 << "-1234567.2"
                                                 << "0";
    // An en_US number holds no colon, so the clash comes from the further marks alone and is still
    // of the kind Number.
    QTest::newRow("colon of clock times") << en << ":" << false << ":."
                                          << "-1234567.2"
                                          << ":";
    QTest::newRow("colon without clock times") << en << ":" << false << ""
                                               << "-1234567.2"
                                               << "";
    QTest::newRow("several characters, none of the numbers") << pl << " ;; " << false << ":."
                                                             << "-1234567,2"
                                                             << "";
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    // The separator is the locale's digit three: with a zero of U+0660 it is U+0663. The expected
    // text is taken from QLocale, because digits, sign and decimal mark depend on Qt's locale
    // data.
    QTest::newRow("the locale's own digits")
        << arabic << QString(QChar(arabic.zeroDigit().unicode() + 3)) << false << ""
        << TableFormat::ungrouped(arabic).toString(-1234567.2, 'f', 1)
        << QString(QChar(arabic.zeroDigit().unicode() + 3));
}

void TestTableFormat::numbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QFETCH(bool, keepGrouping);
    QFETCH(QString, furtherMarks);
    QFETCH(QString, text);
    QFETCH(QString, clash);

    const TableFormat format(separator, locale,
                             keepGrouping ? TableFormat::LocaleGrouping : TableFormat::NoGrouping);
    QCOMPARE(format.fixed(-1234567.2, 1), text);
    const TableFormat::Clash found = format.clash(QStringList(), furtherMarks);
    QCOMPARE(found.mark, clash.isEmpty() ? QChar() : clash.at(0));
    QCOMPARE(found.kind, clash.isEmpty() ? TableFormat::Clash::None : TableFormat::Clash::Number);
    // Whatever it writes reads back in its own locale.
    bool ok = false;
    // The expected text equals the output checked above, so it can stand in for it here. QCOMPARE
    // compares doubles with a small tolerance.
    QCOMPARE(format.locale().toDouble(text, &ok), -1234567.2);
    QVERIFY(ok);
}

// A separator parts a table only where no text of it holds a character of
// the separator; the numbers are asked first, and an empty one parts nothing.
void TestTableFormat::texts_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("mark");
    // The text that holds the mark, in the form in which it is written; empty unless the kind is
    // Text.
    QTest::addColumn<QString>("text");

    const QStringList names {"num", "start [s]", "Head_Vel_X"};
    QTest::newRow("space in a column name") << " " << names << int(TableFormat::Clash::Text) << " "
                                            << "start [s]";
    QTest::newRow("tab parts names with blanks")
        << "\t" << names << int(TableFormat::Clash::None) << ""
        << "";
    // The whole separator does not occur in a name, but its underscore does in the third one, and
    // one shared character is enough.
    QTest::newRow("one character of several")
        << "|_|" << names << int(TableFormat::Clash::Text) << "_"
        << "Head_Vel_X";
    QTest::newRow("semicolon in a path")
        << ";" << QStringList {"/d/a;b.vexa"} << int(TableFormat::Clash::Text) << ";"
        << "/d/a;b.vexa";
    QTest::newRow("a no-break space is not a space")
        << " " << QStringList {QString("a") + noBreakSpace + "b"} << int(TableFormat::Clash::None)
        << ""
        << "";
    // The point is both the en_US decimal mark and part of the text. The number wins, so no text
    // is reported.
    QTest::newRow("the numbers first")
        << "." << QStringList {"a.b"} << int(TableFormat::Clash::Number) << "."
        << "";
    QTest::newRow("no separator") << "" << names << int(TableFormat::Clash::NoSeparator) << ""
                                  << "";
    QTest::newRow("no texts") << " " << QStringList() << int(TableFormat::Clash::None) << ""
                              << "";
    // What a reader splitting at spaces does with a pasted tab.
    QTest::newRow("a tab in a text against a space")
        << " " << QStringList {"Cond\tB"} << int(TableFormat::Clash::Text) << " "
        << "Cond\tB";
    // Texts are checked as they are written: a line break as a blank.
    QTest::newRow("a line break in a text against a space")
        << " " << QStringList {"a\r\nb"} << int(TableFormat::Clash::Text) << " "
        << "a b";
    QTest::newRow("a line break in a text against a tab")
        << "\t" << QStringList {"a\nb"} << int(TableFormat::Clash::None) << ""
        << "";
}

void TestTableFormat::texts()
{
    QFETCH(QString, separator);
    QFETCH(QStringList, texts);
    QFETCH(int, kind);
    QFETCH(QString, mark);
    QFETCH(QString, text);
    const TableFormat::Clash clash = TableFormat(separator, named("en_US")).clash(texts);
    QCOMPARE(int(clash.kind), kind);
    // A clash converts to true for each kind but None, so a missing separator counts as a clash as
    // well.
    QCOMPARE(bool(clash), kind != TableFormat::Clash::None);
    QCOMPARE(clash.mark, mark.isEmpty() ? QChar() : mark.at(0));
    QCOMPARE(clash.text, text);
}

void TestTableFormat::noNegativeZero_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    const QLocale c = QLocale::c(), pl = named("pl_PL");
    // One decimal turns -0.04 into zero, which plain formatting would write as -0.0.
    QTest::newRow("C, -0.04") << c << -0.04 << 1 << "0.0";
    QTest::newRow("pl, -0.04") << pl << -0.04 << 1 << "0,0";
    QTest::newRow("C, -0.0") << c << -0.0 << 3 << "0.000";
    QTest::newRow("C, no decimals") << c << -0.4 << 0 << "0";
    // -0.06 rounds to -0.1, which is not zero, so the sign has to stay.
    QTest::newRow("C, -0.05 keeps its sign") << c << -0.06 << 1 << "-0.1";
    QTest::newRow("C, -10.0") << c << -10.0 << 1 << "-10.0";
    // An infinite value has no digits at all; a test for zero that looks only for missing nonzero
    // digits would strip this sign.
    QTest::newRow("C, -inf") << c << -qInf() << 1 << "-inf";
}

// A small negative value rounds to zero without a sign in every table.
void TestTableFormat::noNegativeZero()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(TableFormat(";", locale).fixed(value, decimals), text);
}

void TestTableFormat::nonFiniteMarks_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("mark"); // empty: none

    // The letters of nan and inf, each once. The letter is both the separator and the mark
    // expected back.
    for (const char *letter : {"n", "a", "i", "f"})
        QTest::newRow(letter) << letter << letter;
    QTest::newRow("tab") << "\t"
                         << "";
    QTest::newRow("semicolon") << ";"
                               << "";
}

// A table whose cells can be lost samples counts the letters of their texts
// among its marks.
void TestTableFormat::nonFiniteMarks()
{
    QFETCH(QString, separator);
    QFETCH(QString, mark);
    for (const QLocale &locale : {QLocale::c(), named("pl_PL"), named("de_DE")}) {
        const TableFormat format(separator, locale);
        // A locale that spelled the value with other letters would escape the marks, so the first
        // character of the text really written is looked up.
        QVERIFY(format.nonFiniteMarks().contains(format.fixed(qQNaN(), 1).at(0)));
        const TableFormat::Clash clash = format.clash({"x"}, format.nonFiniteMarks());
        QCOMPARE(clash.kind,
                 mark.isEmpty() ? TableFormat::Clash::None : TableFormat::Clash::Number);
        QCOMPARE(clash.mark, mark.isEmpty() ? QChar() : mark.at(0));
        // Without lost samples the letter parts the columns.
        QVERIFY(!format.clash({"x"}));
    }
}

// The two expected forms differ only where the text holds a character of the separator: cellText()
// turns line breaks into blanks, fixedSeparatorCell() does the same to the separator's characters
// as well.
void TestTableFormat::cells_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell"); // cellText
    QTest::addColumn<QString>("fixedCell"); // fixedSeparatorCell

    QTest::newRow("plain") << "\t"
                           << "Cond A"
                           << "Cond A"
                           << "Cond A";
    QTest::newRow("tab pasted") << "\t"
                                << "Cond\tB"
                                << "Cond\tB"
                                << "Cond B";
    QTest::newRow("LF") << "\t"
                        << "a\nb"
                        << "a b"
                        << "a b";
    QTest::newRow("CR LF is one blank") << "\t"
                                        << "a\r\nb"
                                        << "a b"
                                        << "a b";
    QTest::newRow("lone CR") << "\t"
                             << "a\rb\r"
                             << "a b "
                             << "a b ";
    QTest::newRow("semicolon") << ";"
                               << "a;b\t"
                               << "a;b\t"
                               << "a b\t";
}

void TestTableFormat::cells()
{
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QFETCH(QString, fixedCell);
    const TableFormat format(separator, QLocale::c());
    QCOMPARE(TableFormat::cellText(text), cell);
    QCOMPARE(format.fixedSeparatorCell(text), fixedCell);
    // join() writes the form of cellText() and leaves separator characters inside the cells. For
    // the pasted tab the line holds three tabs and splits into four cells, although two were
    // joined.
    QCOMPARE(format.join({text, text}), cell + separator + cell);
}

QTEST_GUILESS_MAIN(TestTableFormat)
#include "tst_tableformat.moc"
