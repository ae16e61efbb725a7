/*
 * Turns the wizard's collected inputs into the text of its report, touching no widget or file. The
 * groups come out in a fixed order: the eye signals, three gyroscope axes, three accelerometer
 * axes, pulse, source file and a closing sentence, ten in all. An axis adds its calibration lines
 * only while a signal is selected for it. Each value goes through a single arg() into a translated
 * template, so a signal name that itself holds %1 is kept as it is.
 */
#include "processingsummary.h"

#include <QCoreApplication>

namespace {

// The texts belong to the wizard's dialog, whose context translates them.
constexpr const char *Context = "DataProcessingDlg";

// QString::number ignores the locale, so 1.5 gives 1.500 even where a comma is the decimal sign.
QString number(double value)
{
    return QString::number(value, 'f', 3);
}

const QString separator = QStringLiteral("   ");

} // namespace

QVector<QStringList> processingSummary(const ProcessingInputs &in)
{
    QVector<QStringList> groups;
    groups.append(
        {QCoreApplication::translate("DataProcessingDlg", "Input data verification"), separator,
         QCoreApplication::translate("DataProcessingDlg", "Horizontal eye movement signal: %1")
             .arg(in.horzEye),
         QCoreApplication::translate("DataProcessingDlg", "Vertical eye movement signal  : %1")
             .arg(in.vertEye),
         separator});

    // The macro only marks the texts for extraction and the loop translates them at run time, so
    // the context written here must stay equal to Context or the lookup finds nothing. The order
    // is that of in.gyro: index 0 is X.
    const char *const gyroLines[3]
        = {QT_TRANSLATE_NOOP("DataProcessingDlg",
                             "Head rotation velocity signal for X axis (roll)  : %1"),
           QT_TRANSLATE_NOOP("DataProcessingDlg",
                             "Head rotation velocity signal for Y axis (pitch)  : %1"),
           QT_TRANSLATE_NOOP("DataProcessingDlg",
                             "Head rotation velocity signal for Z axis (yaw)  : %1")};
    for (int axis = 0; axis < 3; ++axis) {
        const ProcessingInputs::Axis &g = in.gyro[axis];
        QStringList lines {QCoreApplication::translate(Context, gyroLines[axis]).arg(g.signal)};
        if (g.selected) {
            lines << QCoreApplication::translate("DataProcessingDlg", "   Calibration factor: %1")
                         .arg(number(g.factor));
            // The parentheses are needed because << binds tighter than ?:, and without them the
            // flag itself would be streamed into the list.
            lines << (g.fixedOffset ? QCoreApplication::translate("DataProcessingDlg",
                                                                  "   Calibration offset: %1")
                                          .arg(number(g.offset))
                                    : QCoreApplication::translate(
                                        "DataProcessingDlg",
                                        "   Calibration offset: calculated automatically"));
        }
        lines << separator;
        groups.append(lines);
    }

    const char *const accLines[3]
        = {QT_TRANSLATE_NOOP("DataProcessingDlg", "Accelerometer X signal: %1"),
           QT_TRANSLATE_NOOP("DataProcessingDlg", "Accelerometer Y signal: %1"),
           QT_TRANSLATE_NOOP("DataProcessingDlg", "Accelerometer Z signal: %1")};
    for (int axis = 0; axis < 3; ++axis) {
        const ProcessingInputs::Axis &a = in.acc[axis];
        QStringList lines {QCoreApplication::translate(Context, accLines[axis]).arg(a.signal)};
        // An accelerometer's offset is printed whenever a signal is selected; fixedOffset is not
        // read for these axes.
        if (a.selected) {
            lines << QCoreApplication::translate("DataProcessingDlg", "   Factor value: %1")
                         .arg(number(a.factor));
            lines << QCoreApplication::translate("DataProcessingDlg", "   Offset value: %1")
                         .arg(number(a.offset));
        }
        lines << separator;
        groups.append(lines);
    }

    groups.append(
        {QCoreApplication::translate("DataProcessingDlg", "Pulsoxymeter infra-red light signal: %1")
             .arg(in.pulse),
         separator});
    groups.append({QCoreApplication::translate("DataProcessingDlg", "Source data file: %1")
                       .arg(in.sourceFile)});
    groups.append({separator,
                   QCoreApplication::translate("DataProcessingDlg",
                                               "Verification process finished - input correct!")});
    return groups;
}
