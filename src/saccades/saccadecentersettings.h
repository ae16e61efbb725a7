#ifndef SACCADECENTERSETTINGS_H
#define SACCADECENTERSETTINGS_H

// The Saccades browser's look, export options and screenshot size: a plain
// value that the window keeps and the options dialog edits as a copy. Also
// the time texts that the description panel, the exports and the saccade
// lists share.

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPen>
#include <QSize>
#include <QString>

class IniFile;

struct SaccadeCenterSettings
{
    SaccadeCenterSettings();

    // The stored fields in two parts, in the order the window's settings
    // group holds them: the detection parameters stand between the two.
    enum StoredPart { LookAndLabels, Exports };
    // Reads the part from the current group of the file; a missing key
    // leaves its field. A window or step of the activity-index export of 0
    // or less, or an empty screenshot size, leaves the field too: later
    // code divides by them or sizes images with them.
    void read(const IniFile &ini, StoredPart part);
    // Writes the part into the current group.
    void write(IniFile &ini, StoredPart part) const;

    // A bold copy of a font: the axis titles of the plots.
    static QFont boldFont(const QFont &font);
    // Rebuilds both bold fonts from plot_font and print_font; call after
    // changing either.
    void updateBoldFonts();

    bool ask_for_signals_selection_confirmation = true;
    bool export_include_title = true;
    bool export_include_file = true;
    bool export_include_freq = true;
    bool export_include_fields = true;
    QString export_separator = QStringLiteral("\t");
    int time_units = 1; // 0 samples, 1 seconds, 2 minutes, 3 hours

    QFont plot_font_bold; // not stored
    QFont plot_font;
    QColor plot_bkg = Qt::white;
    QColor plot_frg = Qt::black;
    QColor plot_grid = Qt::lightGray;
    QPen plot_eye_signal;
    QPen plot_sacc_left;
    QPen plot_sacc_right;
    QPen plot_sacc_sel;
    QPen plot_blinks;

    bool use_custom_print_scheme = true;
    QFont print_font_bold; // not stored
    QFont print_font;
    QColor print_bkg = Qt::white;
    QColor print_frg = Qt::black;
    QColor print_grid = Qt::lightGray;
    QPen print_eye_signal;
    QPen print_sacc_left;
    QPen print_sacc_right;
    QPen print_sacc_sel;
    QPen print_blinks;

    bool export_labels_on_signal = true;
    QColor export_labels_color = Qt::green;
    QColor export_blink_labels_color = Qt::cyan;
    // Not stored: the activity-index export names the data file (true) or
    // the saccade file (false) in its description.
    bool default_comment = true;
    int export_vexa_window = 3000; // milliseconds
    int export_vexa_update = 300; // milliseconds
    bool export_samples_arbitrary_units = false;
    bool export_samples_calib_factor = true;
    bool export_samples_calib_unit = true;
    bool export_samples_frequency = true;
    bool export_samples_index = true;
    bool export_samples_direction = true;
    bool export_samples_offset = true;
    bool export_samples_invert = true;
    QSize screenshot_size = QSize(1600, 1200);
};

namespace SaccadeTime {

// "smp", "s", "m" or "h" for the time units 0 to 3, else empty.
QString unitSuffix(int timeUnits);

// A sample number (or count) as the window shows it: the number itself for
// unit 0; otherwise whole milliseconds when wholeMilliseconds is set, else
// seconds with three decimals (unit 1), m:ss.zzz (unit 2) or hh:mm:ss.zzz.
// Minutes and hours count on past a day. Empty when a time is asked for
// without a positive sampling rate. Seconds take the locale's form: the
// window shows them in the default locale's, a table gives its own.
QString text(int sample, double samplingRate, int timeUnits, bool wholeMilliseconds,
             const QLocale &locale = QLocale());
// The marks other than digits that times of the unit hold in a table.
QString clockMarks(int timeUnits);

} // namespace SaccadeTime

#endif // SACCADECENTERSETTINGS_H
