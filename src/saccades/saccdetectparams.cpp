/*
 * Runs a dialog that edits one record of detection parameters and exchanges it with profile files.
 * setParams() stores the record and its defaults and fills the widgets; OK reads the widgets back
 * into m_params and closes the dialog when each text field parses. Load changes only the widgets,
 * and Save writes a copy built from them, so neither touches m_params. A single table ties each
 * text field to its record member and messages, and serves both showing and reading.
 */
#include "saccdetectparams.h"

#include "detectionprofiles.h"
#include "dialogseam.h"
#include "profilefiledialogs.h"
#include "typednumber.h"

#include <QLocale>

namespace {

// The text fields use the user's locale; the profile files do not.
QString shownNumber(double value)
{
    // Six significant digits are shown, and OK reads this text back: 0.1234567 appears as 0.123457
    // (with the locale's decimal sign), and that is the value then stored.
    return QLocale().toString(value, 'g', 6);
}

bool typedNumber(const QString &text, double *value)
{
    bool ok = false;
    const double v = TypedNumber::read(text, &ok);
    // The target is written only on success, so a field that cannot be read leaves the old number
    // in place.
    if (ok)
        *value = v;
    return ok;
}

// One text field, its place in the record, and its two messages (the warning
// texts of this dialog are not translated).
struct TextField
{
    // Pointers to members name the widget and the parameter without an object; showParams() and
    // readTextFields() apply them to the dialog and to the record at hand. A new text field needs
    // only a row in the table below.
    QLineEdit *Ui::SaccDetectParamsBase::*edit;
    double SaccadeDetectionParams::*field;
    const char *okMessage;
    const char *saveMessage;
};

const TextField textFields[] = {
    {&Ui::SaccDetectParamsBase::editInitVelThres, &SaccadeDetectionParams::init_vel,
     "Invalid initial velocity threshold field",
     "Invalid format of the initial velocity threshold value"},
    {&Ui::SaccDetectParamsBase::editSpeedThres, &SaccadeDetectionParams::min_speed,
     "Invalid speed threshold field", "Invalid format of the speed threshold value"},
    {&Ui::SaccDetectParamsBase::editSlopeThres, &SaccadeDetectionParams::min_slope,
     "Invalid slope threshold field", "Invalid format of the slope threshold value"},
    {&Ui::SaccDetectParamsBase::editMinAmp, &SaccadeDetectionParams::min_amp,
     "Invalid minimum amplitude field", "Invalid minimum amplitude field"},
    {&Ui::SaccDetectParamsBase::editMaxAmp, &SaccadeDetectionParams::max_amp,
     "Invalid maximum amplitude field", "Invalid maximum amplitude field"},
};

} // namespace

SaccDetectParams::SaccDetectParams(QWidget *parent)
    : QDialog(parent)
    , m_params(SaccadeProfile::builtInDefaults())
    , m_defaults(SaccadeProfile::builtInDefaults())
    , m_sDirLoad(QStringLiteral("."))
    , m_sDirSave(QStringLiteral("."))
{
    // The resources must be registered before setupUi(), which may load images from them. The
    // widgets get no parameter values here; that takes a call of setParams().
    Q_INIT_RESOURCE(saccadecenter);
    setupUi(this);
}

SaccDetectParams::~SaccDetectParams() = default;

void SaccDetectParams::setParams(const SaccadeDetectionParams &params,
                                 const SaccadeDetectionParams &defaults)
{
    m_params = params;
    m_defaults = defaults;
    showParams(m_params);
}

void SaccDetectParams::setParams(const SaccadeDetectionParams &params)
{
    // This overload also resets what the Defaults button restores, replacing defaults given by an
    // earlier call.
    setParams(params, SaccadeProfile::builtInDefaults());
}

bool SaccDetectParams::loadProfile(const QString &fileName, SaccadeDetectionParams *params,
                                   QString *reason)
{
    return SaccadeProfile::read(fileName, params, reason);
}

bool SaccDetectParams::saveProfile(const QString &fileName, const SaccadeDetectionParams &params,
                                   QString *reason)
{
    return SaccadeProfile::write(fileName, params, reason);
}

void SaccDetectParams::showParams(const SaccadeDetectionParams &params)
{
    const SaccadeDetectionParams shown = SaccadeProfile::shown(params);
    // A spin box limits a value to its own range, so a parameter outside that range is shown, and
    // later read back, as the nearest limit.
    spinGapTime->setValue(shown.gap);
    spinMinTime->setValue(shown.min_time);
    spinMaxTime->setValue(shown.max_time);
    for (const TextField &f : textFields)
        (this->*f.edit)->setText(shownNumber(shown.*f.field));
}

bool SaccDetectParams::readTextFields(SaccadeDetectionParams *params, bool forSave)
{
    for (const TextField &f : textFields) {
        if (!typedNumber((this->*f.edit)->text(), &(params->*f.field))) {
            // Reading stops at the first field that fails, so the user gets one warning at a time.
            // OK and Save share the loop and differ only in the message.
            warn(QString::fromLatin1(forSave ? f.saveMessage : f.okMessage));
            return false;
        }
    }
    return true;
}

void SaccDetectParams::warn(const QString &text)
{
    DialogSeam::warning(this, windowTitle(), text);
}

void SaccDetectParams::on_buttonBox_accepted()
{
    // The spin boxes always hold a number and need no check; only the text fields can keep the
    // dialog open.
    m_params.gap = spinGapTime->value();
    m_params.min_time = spinMinTime->value();
    m_params.max_time = spinMaxTime->value();
    // No range or order check: the detector takes what the user typed.
    if (readTextFields(&m_params, false))
        accept();
}

void SaccDetectParams::on_buttonLoad_clicked()
{
    const QString path = ProfileFileDialogs::fileToLoad(
        this, tr("Select saccade detection profile"),
        tr("Saccade detection profile (*.sdp);;All files (*)"), &m_sDirLoad);
    if (path.isEmpty())
        return;
    SaccadeDetectionParams loaded;
    QString reason;
    // A failed load returns before showParams(), so the widgets keep what the user had entered.
    if (!loadProfile(path, &loaded, &reason)) {
        ProfileFileDialogs::refuseLoad(this, path, reason);
        return;
    }
    // Shown only: the loaded values become the record through OK, and the
    // record keeps its own local.
    showParams(loaded);
}

void SaccDetectParams::on_buttonSave_clicked()
{
    const QString path = ProfileFileDialogs::fileToSave(
        this, tr("Select saccade detection profile name"),
        tr("Saccade detection profile (*.sdp);;All files (*)"), QStringLiteral("sdp"), &m_sDirSave);
    if (path.isEmpty())
        return;
    // Starting from m_params carries along members that have no widget, such as local. Working on
    // a copy leaves the record unchanged if the user saves and then cancels the dialog.
    SaccadeDetectionParams record = m_params;
    record.gap = spinGapTime->value();
    record.min_time = spinMinTime->value();
    record.max_time = spinMaxTime->value();
    // The check comes before saveProfile(), so an invalid field leaves the chosen file unwritten.
    if (!readTextFields(&record, true))
        return;
    QString reason;
    if (!saveProfile(path, record, &reason))
        ProfileFileDialogs::refuseSave(this, path, reason);
}

void SaccDetectParams::on_buttonDefaults_clicked()
{
    // The defaults are passed twice because the overload with one argument would replace them with
    // the built-in ones. Unlike Load, this changes m_params at once, including members without a
    // widget.
    setParams(m_defaults, m_defaults);
}
