/*
 * Checks the string class VexaString with Qt Test: construction, marker substitution, splitting,
 * trimming, number parsing, searching and slicing. Most checks are table driven: a slot ending in
 * _data fills named columns, and the slot with the same base name runs once per row and fetches
 * those columns. Results are mostly turned into std::string before comparison, so the tests rest
 * on toStdString. One test switches the C locale through LocaleGuard to show that number handling
 * does not follow it.
 */
#include "localeguard.h"
#include "vexastring.h"

#include <QtTest>
#include <vector>

// Test data uses std::string so bytes stay bytes in the tables.
Q_DECLARE_METATYPE(std::string)

namespace {

// Keeps order and count, so an empty or extra piece from split still shows up in the comparison.
std::vector<std::string> pieces(const std::list<VexaString> &list)
{
    std::vector<std::string> out;
    for (const VexaString &s : list)
        out.push_back(s.toStdString());
    return out;
}

} // namespace

// Qt Test finds the private slots by name through the meta-object. A _data slot is not run as a
// test of its own, so both names of a pair must change together.
class TestVexaString : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void argMarker_data();
    void argMarker();
    void argNumbers_data();
    void argNumbers();
    void split_data();
    void split();
    void trimming();
    void toInt_data();
    void toInt();
    void toDouble_data();
    void toDouble();
    void numbersIgnoreLocale();
    void comparisonAndSearch();
    void substrings();
};

void TestVexaString::construction()
{
    // The cast gives the null pointer a definite type, which selects the C string constructor;
    // null must yield an empty string.
    QVERIFY(VexaString(static_cast<const char *>(nullptr)).isEmpty());
    QCOMPARE(VexaString("abc").length(), 3);
    // Bytes after a zero byte in the source are not taken.
    const char raw[] = {'a', 'b', 0, 'c', 0};
    QCOMPARE(VexaString(raw).toStdString(), std::string("ab"));
    QCOMPARE(VexaString(QStringLiteral("Eye movement")).toQString(),
             QStringLiteral("Eye movement"));
    // Copies are deep.
    VexaString a("one");
    VexaString b(a);
    // Writes through the index operator of the copy. If both objects shared one buffer, a would
    // now read "One" as well.
    b[0] = 'O';
    QCOMPARE(a.toStdString(), std::string("one"));
    QCOMPARE(b.toStdString(), std::string("One"));
    QCOMPARE((VexaString("ab") + VexaString("cd")).toStdString(), std::string("abcd"));
    QVERIFY(VexaString("ab") == VexaString("ab"));
    // One operand is a prefix of the other, which catches a comparison that stops at the shorter
    // length.
    QVERIFY(!(VexaString("ab") == VexaString("abc")));
}

void TestVexaString::argMarker_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("first");
    QTest::addColumn<std::string>("second");
    QTest::addColumn<std::string>("afterFirst");
    QTest::addColumn<std::string>("afterSecond");
    // The number decides, not the position: %1 is filled first although %2 stands before it, then
    // %2 is the lowest one left.
    QTest::newRow("lowest marker first")
        << std::string("%2 and %1") << std::string("a") << std::string("b")
        << std::string("%2 and a") << std::string("b and a");
    QTest::newRow("one occurrence per call")
        << std::string("%1 %1") << std::string("x") << std::string("y") << std::string("x %1")
        << std::string("x y");
    QTest::newRow("doubled percent is no escape")
        << std::string("%%1") << std::string("x") << std::string("y") << std::string("%x")
        << std::string("%x");
    QTest::newRow("zero is no marker")
        << std::string("%0 %1") << std::string("x") << std::string("y") << std::string("%0 x")
        << std::string("%0 x");
    QTest::newRow("no marker") << std::string("100%") << std::string("x") << std::string("y")
                               << std::string("100%") << std::string("100%");
    // "%01" counts as marker 1, but only the percent sign and one digit are replaced, so the final
    // 1 stays behind the inserted text.
    QTest::newRow("leading zero leaves digit")
        << std::string("%01") << std::string("x") << std::string("y") << std::string("x1")
        << std::string("x1");
    // Two digits are read together, so %10 means ten and not %1 followed by 0. Nine is lower and
    // is filled first.
    QTest::newRow("two digit marker")
        << std::string("%10<%9>") << std::string("a") << std::string("b") << std::string("%10<a>")
        << std::string("b<a>");
    // Both spellings have the number 1, so the left one goes first; the second call then leaves
    // the digit 1 after b.
    QTest::newRow("leftmost among equals")
        << std::string("[%1|%01]") << std::string("a") << std::string("b") << std::string("[a|%01]")
        << std::string("[a|b1]");
}

void TestVexaString::argMarker()
{
    QFETCH(std::string, text);
    QFETCH(std::string, first);
    QFETCH(std::string, second);
    QFETCH(std::string, afterFirst);
    QFETCH(std::string, afterSecond);
    const VexaString source(text.c_str());
    // The result goes into a new string, and the second call works on that result, as chained
    // calls do in normal use.
    const VexaString once = source.arg(VexaString(first.c_str()));
    QCOMPARE(once.toStdString(), afterFirst);
    QCOMPARE(once.arg(VexaString(second.c_str())).toStdString(), afterSecond);
    QCOMPARE(source.toStdString(), text); // unchanged
}

// The calls are made while the table is built, because the rows use different overloads and
// argument counts that one set of columns could not carry. The test slot only compares the
// finished texts.
void TestVexaString::argNumbers_data()
{
    QTest::addColumn<std::string>("result");
    QTest::addColumn<std::string>("expected");
    const VexaString m("[%1]");
    // Integer arguments are value, minimum width, base and fill character. A width of 0 adds no
    // padding.
    QTest::newRow("int width 2 fill 0")
        << m.arg(7, 2, 10, '0').toStdString() << std::string("[07]");
    QTest::newRow("int width 3 fill 0")
        << m.arg(45, 3, 10, '0').toStdString() << std::string("[045]");
    QTest::newRow("hex width 8") << m.arg(255, 8, 16, ' ').toStdString()
                                 << std::string("[      ff]");
    QTest::newRow("negative hex is 32-bit pattern")
        << m.arg(-1, 0, 16, ' ').toStdString() << std::string("[ffffffff]");
    QTest::newRow("octal") << m.arg(8u, 0, 8, ' ').toStdString() << std::string("[10]");
    // Padding goes in front of the whole text, sign included: "-5" has two characters, so width 4
    // puts two zeros before the minus.
    QTest::newRow("fill before minus")
        << m.arg(-5, 4, 10, '0').toStdString() << std::string("[00-5]");
    // The value 65 must come out as digits, not as the letter A.
    QTest::newRow("unsigned char is a number")
        << m.arg(static_cast<unsigned char>(65)).toStdString() << std::string("[65]");
    QTest::newRow("unsigned short")
        << m.arg(static_cast<unsigned short>(65535)).toStdString() << std::string("[65535]");
    QTest::newRow("unsigned int") << m.arg(4294967295u).toStdString()
                                  << std::string("[4294967295]");
    // The value does not fit in 32 bits; cut to that size it would print 705032704.
    QTest::newRow("64-bit offset")
        << m.arg(quint64(5000000000ULL)).toStdString() << std::string("[5000000000]");
    // Real base 7 output would be 15; a base that is not supported falls back to decimal.
    QTest::newRow("unknown base is decimal")
        << m.arg(12, 0, 7, ' ').toStdString() << std::string("[12]");
    QTest::newRow("no marker for a number")
        << VexaString("100%").arg(5).toStdString() << std::string("100%");
    // For doubles the arguments are value, width, format, precision and fill; precision 10 keeps
    // trailing zeros.
    QTest::newRow("double fixed") << m.arg(0.5, 0, 'f', 10, ' ').toStdString()
                                  << std::string("[0.5000000000]");
    // The letter s selects exponent notation here: 1234.5 is 1.2345e+03, cut to two decimals.
    QTest::newRow("double scientific")
        << m.arg(1234.5, 0, 's', 2, ' ').toStdString() << std::string("[1.23e+03]");
    QTest::newRow("double width") << m.arg(-2.5, 8, 'f', 1, '*').toStdString()
                                  << std::string("[****-2.5]");
}

void TestVexaString::argNumbers()
{
    QFETCH(std::string, result);
    QFETCH(std::string, expected);
    QCOMPARE(result, expected);
}

void TestVexaString::split_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("separators");
    QTest::addColumn<QStringList>("expected");
    // Cutting at each semicolon gives five pieces, three of them empty: before a, between a and b,
    // and after b.
    QTest::newRow("empty pieces dropped")
        << std::string(";a;;b;") << std::string(";") << QStringList {"a", "b"};
    QTest::newRow("empty string") << std::string("") << std::string(";") << QStringList {};
    QTest::newRow("separators only") << std::string(";;") << std::string(";") << QStringList {};
    // The separator string is a set of single characters, not one delimiter that must match as a
    // whole.
    QTest::newRow("several separators")
        << std::string("a b\tc,d") << std::string(" \t,") << QStringList {"a", "b", "c", "d"};
    // With an empty set nothing can cut the text, so it comes back as one piece.
    QTest::newRow("no separator set")
        << std::string("a;b") << std::string("") << QStringList {"a;b"};
    QTest::newRow("last piece without separator")
        << std::string("key=value") << std::string("=") << QStringList {"key", "value"};
}

void TestVexaString::split()
{
    QFETCH(std::string, text);
    QFETCH(std::string, separators);
    QFETCH(QStringList, expected);
    const auto got = pieces(VexaString(text.c_str()).split(VexaString(separators.c_str())));
    QStringList gotList;
    for (const std::string &p : got)
        gotList << QString::fromStdString(p);
    QCOMPARE(gotList, expected);
}

void TestVexaString::trimming()
{
    const VexaString s(" \t a b \r\n");
    QCOMPARE(s.trimmed().toStdString(), std::string("a b"));
    QCOMPARE(s.trimLeft().toStdString(), std::string("a b \r\n"));
    QCOMPARE(s.trimRight().toStdString(), std::string(" \t a b"));
    // With nothing but blanks, the scan from either end has no other character to stop it and must
    // end at the string's bounds.
    const VexaString blanks(" \t\r\n");
    QVERIFY(blanks.trimmed().isEmpty());
    QVERIFY(blanks.trimLeft().isEmpty());
    QVERIFY(blanks.trimRight().isEmpty());
}

void TestVexaString::toInt_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("trailing text ignored") << std::string("  42abc") << 42 << true;
    QTest::newRow("zero") << std::string("0") << 0 << true;
    QTest::newRow("minus zero") << std::string("-0") << 0 << true;
    // The value 0 alone cannot tell this from the text "0"; only the flag does.
    QTest::newRow("not a number") << std::string("x") << 0 << false;
    // Same value as "0" but the flag is expected to be false, while "+7" below reports true.
    QTest::newRow("plus zero") << std::string("+0") << 0 << false;
    QTest::newRow("plus seven") << std::string("+7") << 7 << true;
    QTest::newRow("blanks") << std::string("   ") << 0 << false;
    QTest::newRow("empty") << std::string("") << 0 << false;
    QTest::newRow("negative") << std::string("\t-123 ") << -123 << true;
}

void TestVexaString::toInt()
{
    QFETCH(std::string, text);
    QFETCH(int, value);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected flag, so a call that never writes it fails the test.
    bool gotOk = !ok;
    QCOMPARE(VexaString(text.c_str()).toInt(&gotOk), value);
    QCOMPARE(gotOk, ok);
    // The flag pointer is optional; null must not change the value.
    QCOMPARE(VexaString(text.c_str()).toInt(nullptr), value);
}

void TestVexaString::toDouble_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("leading point") << std::string(".5") << 0.5 << true;
    QTest::newRow("minus point zero") << std::string("-.0") << 0.0 << true;
    QTest::newRow("minus point") << std::string("-.") << 0.0 << false;
    QTest::newRow("exponent") << std::string("1e3") << 1000.0 << true;
    QTest::newRow("plus zero") << std::string("+0") << 0.0 << false;
    QTest::newRow("zero with trailing text") << std::string(" 0.0 mV") << 0.0 << true;
    // Parsing stops at the comma and keeps the 2; the rest counts as ignored trailing text.
    QTest::newRow("comma is no decimal point") << std::string("2,5") << 2.0 << true;
    QTest::newRow("negative") << std::string("-12.25") << -12.25 << true;
    QTest::newRow("word") << std::string("abc") << 0.0 << false;
}

void TestVexaString::toDouble()
{
    QFETCH(std::string, text);
    QFETCH(double, value);
    QFETCH(bool, ok);
    bool gotOk = !ok;
    // QCOMPARE compares doubles with a relative tolerance, so rows expecting 0.0 pass only on an
    // exact zero.
    QCOMPARE(VexaString(text.c_str()).toDouble(&gotOk), value);
    QCOMPARE(gotOk, ok);
}

void TestVexaString::numbersIgnoreLocale()
{
    LocaleGuard polish("pl_PL.UTF-8");
    // Without the Polish locale the checks below would prove nothing about locale independence, so
    // the test is skipped rather than passed.
    if (!polish.isActive())
        QSKIP("pl_PL.UTF-8 is not installed (scripts/install-deps.sh generates it)");
    // The C library now reads and writes ',' as decimal point; we must not.
    QCOMPARE(atof("2,5"), 2.5);
    bool ok = false;
    QCOMPARE(VexaString("2.5").toDouble(&ok), 2.5);
    QVERIFY(ok);
    QCOMPARE(VexaString("2,5").toDouble(), 2.0);
    // Neither a decimal comma nor thousands grouping may appear in the output.
    QCOMPARE(VexaString("%1").arg(1234.5, 0, 'f', 2, ' ').toStdString(), std::string("1234.50"));
    QCOMPARE(VexaString("%1").arg(1234567, 0, 10, ' ').toStdString(), std::string("1234567"));
}

void TestVexaString::comparisonAndSearch()
{
    // Unlike strcmp, compare returns true on equality. The second argument turns case sensitivity
    // on.
    QVERIFY(VexaString("ABC").compare("abc", false));
    QVERIFY(!VexaString("ABC").compare("abc", true));
    QVERIFY(!VexaString("ABC").compare("abd", false));
    QVERIFY(!VexaString("AB").compare("abc", false));
    QVERIFY(VexaString("Eye movement").startsWith("Eye"));
    QVERIFY(VexaString("Eye movement").startsWith("eye", false));
    QVERIFY(!VexaString("Eye movement").startsWith("eye", true));
    // The prefix is longer than the string, so the match must fail at the string's end.
    QVERIFY(!VexaString("Eye").startsWith("Eye movement"));
    const VexaString s("abcabc");
    QCOMPARE(s.indexOf("bc"), 1);
    // The search starts at index 2, past the match at 1, and finds the next one at 4.
    QCOMPARE(s.indexOf("bc", 2), 4);
    QCOMPARE(s.indexOf("x"), -1);
    // An empty needle matches even at the end position, 6, which equals the length; one step
    // further gives -1.
    QCOMPARE(s.indexOf("", 6), 6);
    QCOMPARE(s.indexOf("", 7), -1);
}

void TestVexaString::substrings()
{
    const VexaString s("abcdef");
    QCOMPARE(s.left(2).toStdString(), std::string("ab"));
    QCOMPARE(s.left(10).toStdString(), std::string("abcdef"));
    QCOMPARE(s.right(2).toStdString(), std::string("ef"));
    QCOMPARE(s.mid(2, 3).toStdString(), std::string("cde"));
    QCOMPARE(s.mid(4, 10).toStdString(), std::string("ef"));
    // A start equal to the length is allowed and gives an empty string.
    QCOMPARE(s.mid(6, 1).toStdString(), std::string(""));
    // Out-of-range requests stay inside the string.
    QCOMPARE(s.mid(9, 1).toStdString(), std::string(""));
    QCOMPARE(s.right(9).toStdString(), std::string("abcdef"));
    // The copy is needed because s is const and clear changes the object in place.
    VexaString t = s;
    t.clear();
    QVERIFY(t.isEmpty());
}

// Supplies main with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestVexaString)
#include "tst_vexastring.moc"
