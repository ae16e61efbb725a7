/*
 * Keeps the browser's options as one record with defaults, moves it to and from a settings file,
 * and turns sample numbers into time texts. The template visitStored() pairs stored fields with
 * their keys; read() and write() hand it a lambda, and the field's type then picks the readValue()
 * or writeValue() overload that makes the IniFile call. read() uses the record's present values as
 * fallbacks, so the record should hold usable values beforehand, as the constructor gives it. The
 * bold fonts are derived from the plain ones, so the constructor and read() both end by rebuilding
 * them. The time functions keep no state and work from their arguments alone.
 */
#include "saccadecentersettings.h"

#include "inifile.h"
#include "plotdeck4/timetext.h"

#include <QLocale>
#include <cmath>

namespace {

QPen defaultPen(Qt::GlobalColor color, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// Every stored field with its key. Settings is the record, const or not, so
// that reading and writing share one list.
template<class Settings, class Visit>
void visitStored(Settings &s, SaccadeCenterSettings::StoredPart part, Visit &&visit)
{
    // The keys are the file format: after renaming one, read() no longer finds the value an
    // existing file holds. A new stored field needs a line in one of the two lists, and a field of
    // a new type also needs a readValue() and a writeValue() overload.
    if (part == SaccadeCenterSettings::LookAndLabels) {
        visit("time_units", s.time_units);
        visit("ask_for_signals_selection_confirmation", s.ask_for_signals_selection_confirmation);
        visit("plot_font", s.plot_font);
        visit("plot_bkg", s.plot_bkg);
        visit("plot_frg", s.plot_frg);
        visit("plot_grid", s.plot_grid);
        visit("plot_eye_signal", s.plot_eye_signal);
        visit("plot_sacc_left", s.plot_sacc_left);
        visit("plot_sacc_right", s.plot_sacc_right);
        visit("plot_sacc_sel", s.plot_sacc_sel);
        visit("plot_blinks", s.plot_blinks);
        visit("use_custom_print_scheme", s.use_custom_print_scheme);
        visit("print_font", s.print_font);
        visit("print_bkg", s.print_bkg);
        visit("print_frg", s.print_frg);
        visit("print_grid", s.print_grid);
        visit("print_eye_signal", s.print_eye_signal);
        visit("print_sacc_left", s.print_sacc_left);
        visit("print_sacc_right", s.print_sacc_right);
        visit("print_sacc_sel", s.print_sacc_sel);
        visit("print_blinks", s.print_blinks);
        visit("export_include_title", s.export_include_title);
        visit("export_include_file", s.export_include_file);
        visit("export_include_freq", s.export_include_freq);
        visit("export_include_fields", s.export_include_fields);
        visit("export_separator", s.export_separator);
        visit("export_labels_on_signal", s.export_labels_on_signal);
        visit("export_labels_color", s.export_labels_color);
        visit("export_blink_labels_color", s.export_blink_labels_color);
    } else {
        visit("export_vexa_window", s.export_vexa_window);
        visit("export_vexa_update", s.export_vexa_update);
        visit("export_samples_arbitrary_units", s.export_samples_arbitrary_units);
        visit("export_samples_calib_factor", s.export_samples_calib_factor);
        visit("export_samples_calib_unit", s.export_samples_calib_unit);
        visit("export_samples_frequency", s.export_samples_frequency);
        visit("export_samples_index", s.export_samples_index);
        visit("export_samples_direction", s.export_samples_direction);
        visit("export_samples_offset", s.export_samples_offset);
        visit("export_samples_invert", s.export_samples_invert);
        visit("screenshot_size", s.screenshot_size);
    }
}

// The typed reads and writes of the settings file by the field's type.
void readValue(const IniFile &ini, const QString &key, bool &v)
{
    // The field's present value goes in as the fallback and the result comes back into the same
    // field; the other overloads follow this pattern.
    v = ini.readBool(key, v);
}
// A non-const reference binds to the exact type only, so an int field cannot end up in the bool
// overload.
void readValue(const IniFile &ini, const QString &key, int &v)
{
    v = ini.readInt(key, v);
}
void readValue(const IniFile &ini, const QString &key, QString &v)
{
    v = ini.readString(key, v);
}
void readValue(const IniFile &ini, const QString &key, QFont &v)
{
    v = ini.readFont(key, v);
}
void readValue(const IniFile &ini, const QString &key, QColor &v)
{
    v = ini.readColor(key, v);
}
void readValue(const IniFile &ini, const QString &key, QPen &v)
{
    v = ini.readPen(key, v);
}
void readValue(const IniFile &ini, const QString &key, QSize &v)
{
    v = ini.readSize(key, v);
}

// bool and int fields each match their own overload exactly, so a number such as 3000 is not
// reduced to true.
void writeValue(IniFile &ini, const QString &key, bool v)
{
    ini.writeBool(key, v);
}
void writeValue(IniFile &ini, const QString &key, int v)
{
    ini.writeInt(key, v);
}
void writeValue(IniFile &ini, const QString &key, const QString &v)
{
    ini.setValue(key, v);
}
void writeValue(IniFile &ini, const QString &key, const QFont &v)
{
    ini.writeFont(key, v);
}
void writeValue(IniFile &ini, const QString &key, const QColor &v)
{
    ini.writeColor(key, v);
}
void writeValue(IniFile &ini, const QString &key, const QPen &v)
{
    ini.writePen(key, v);
}
void writeValue(IniFile &ini, const QString &key, const QSize &v)
{
    ini.writeSize(key, v);
}

} // namespace

void SaccadeCenterSettings::read(const IniFile &ini, StoredPart part)
{
    // The visit overwrites fields as it goes, so this copy is what a refused value is restored
    // from.
    const SaccadeCenterSettings before = *this;
    visitStored(*this, part, [&ini](const char *key, auto &value) {
        readValue(ini, QString::fromLatin1(key), value);
    });
    // These checks run for both parts; after LookAndLabels the fields are still as they were, so
    // nothing changes. If the file holds 0 for export_vexa_update and the record held 300, the 300
    // comes back: the fallback is the earlier value, not the built-in default.
    if (export_vexa_window <= 0)
        export_vexa_window = before.export_vexa_window;
    if (export_vexa_update <= 0)
        export_vexa_update = before.export_vexa_update;
    // QSize::isEmpty() is true when either side is 0 or less, so 1600 by 0 is refused as a whole
    // and its width is not kept.
    if (screenshot_size.isEmpty())
        screenshot_size = before.screenshot_size;
    // The visit may have replaced plot_font or print_font; without this the axis titles would keep
    // the bold form of the old font.
    updateBoldFonts();
}

void SaccadeCenterSettings::write(IniFile &ini, StoredPart part) const
{
    visitStored(*this, part, [&ini](const char *key, const auto &value) {
        writeValue(ini, QString::fromLatin1(key), value);
    });
}

// The pens are set here because they go through defaultPen(); the other fields with defaults have
// them in the class. Width 0 for the eye signal on screen is Qt's cosmetic pen, drawn one pixel
// wide at any painter scale.
SaccadeCenterSettings::SaccadeCenterSettings()
    : plot_eye_signal(defaultPen(Qt::black, 0))
    , plot_sacc_left(defaultPen(Qt::red, 2.0))
    , plot_sacc_right(defaultPen(Qt::green, 2.0))
    , plot_sacc_sel(defaultPen(Qt::blue, 4.0))
    , plot_blinks(defaultPen(Qt::magenta, 2.0, Qt::DashLine))
    , print_eye_signal(defaultPen(Qt::black, 3.0))
    , print_sacc_left(defaultPen(Qt::red, 5.0))
    , print_sacc_right(defaultPen(Qt::green, 5.0))
    , print_sacc_sel(defaultPen(Qt::blue, 7.0))
    , print_blinks(defaultPen(Qt::magenta, 5.0, Qt::DashLine))
{
    updateBoldFonts();
}

QFont SaccadeCenterSettings::boldFont(const QFont &font)
{
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    return bold;
}

void SaccadeCenterSettings::updateBoldFonts()
{
    plot_font_bold = boldFont(plot_font);
    print_font_bold = boldFont(print_font);
}

QString SaccadeTime::unitSuffix(int timeUnits)
{
    switch (timeUnits) {
    case 0:
        return QStringLiteral("smp");
    case 1:
        return QStringLiteral("s");
    case 2:
        return QStringLiteral("m");
    case 3:
        return QStringLiteral("h");
    default:
        return QString();
    }
}

// Rounds to whole milliseconds once and formats that number for the other units. Sample 1250 at
// 500 samples per second gives 2500 ms: "2500" with wholeMilliseconds, or 2.500 as seconds in a
// locale with a decimal point.
QString SaccadeTime::text(int sample, double samplingRate, int timeUnits, bool wholeMilliseconds,
                          const QLocale &locale)
{
    // Sample numbers need no rate, so this comes before the rate check; wholeMilliseconds has no
    // effect here.
    if (timeUnits == 0)
        return QString::number(sample);
    // Written as a negation so that a NaN rate, which fails each comparison, is turned away too.
    if (!(samplingRate > 0.0))
        return QString();
    const double exact = sample * 1000.0 / samplingRate;
    // A rate near zero from a damaged header must not overflow the rounding.
    if (!(std::fabs(exact) < 9.0e18))
        return QString();
    // The bound above lies under the qint64 limit of about 9.22e18, and its negated form also
    // stops an infinite value.
    const qint64 ms = qRound64(exact);
    if (wholeMilliseconds)
        return QString::number(ms);
    if (timeUnits == 1)
        return locale.toString(ms / 1000.0, 'f', 3);
    // Times from the start of the recording, not times of day: no wrap at 24 hours.
    if (timeUnits == 2)
        return clockTimeText(ms, ClockFields::Minutes);
    // Units outside 0 to 3 also end here, although unitSuffix() gives them no suffix.
    return clockTimeText(ms, ClockFields::Hours, 2);
}

QString SaccadeTime::clockMarks(int timeUnits)
{
    return timeUnits == 2 || timeUnits == 3 ? QStringLiteral(":.") : QString();
}
