/*
 * Moves one blink threshold record between the spin boxes, the dialog's members and profile files.
 * setParams stores a record with its defaults and fills the boxes; later edits live in the boxes
 * alone until OK reads them back into m_params. Load and Defaults also go through setParams, so
 * they change m_params at once, while Save writes what the boxes hold and leaves m_params as it
 * was.
 */
#include "blinksdetectparams.h"

#include "detectionprofiles.h"
#include "dialogseam.h"
#include "profilefiledialogs.h"

BlinksDetectParams::BlinksDetectParams(QWidget *parent)
    : QDialog(parent)
    , m_params(BlinkProfile::builtInDefaults())
    , m_defaults(BlinkProfile::builtInDefaults())
    , m_sDirLoad(QStringLiteral("."))
    , m_sDirSave(QStringLiteral("."))
{
    // The resources are registered before setupUi builds the form, which may refer to them; a
    // collection linked from a static library needs this explicit call.
    Q_INIT_RESOURCE(saccadecenter);
    setupUi(this);
}

BlinksDetectParams::~BlinksDetectParams() = default;

// m_params keeps the record exactly as given, while the boxes show it fitted to their ranges, so
// pressing OK without an edit can still change a value.
void BlinksDetectParams::setParams(const BlinkDetectionParams &params,
                                   const BlinkDetectionParams &defaults)
{
    m_params = params;
    m_defaults = defaults;
    showParams(m_params);
}

void BlinksDetectParams::setParams(const BlinkDetectionParams &params)
{
    setParams(params, BlinkProfile::builtInDefaults());
}

// A false return leaves params untouched. The reason is filled only when the file could not be
// read; a wrong header, version or line count leaves it as it was.
bool BlinksDetectParams::loadProfile(const QString &fileName, BlinkDetectionParams *params,
                                     QString *reason)
{
    return BlinkProfile::read(fileName, params, reason);
}

bool BlinksDetectParams::saveProfile(const QString &fileName, const BlinkDetectionParams &params,
                                     QString *reason)
{
    return BlinkProfile::write(fileName, params, reason);
}

void BlinksDetectParams::showParams(const BlinkDetectionParams &params)
{
    // Doubles are rounded to the range's decimals and then clamped, integers only clamped.
    const BlinkDetectionParams shown = BlinkProfile::shown(params);
    spinPeakMinVel1->setValue(shown.peak_vel_1);
    spinPeakMinVel2->setValue(shown.peak_vel_2);
    spinInitVel->setValue(shown.min_vel);
    spinPeaksMaxDistance->setValue(shown.max_peaks_distance);
    spinMinAmplitude->setValue(shown.min_amplitude);
    spinMinAmpRelation->setValue(shown.min_amplitude_relation);
    spinMaxAmpRelation->setValue(shown.max_amplitude_relation);
    spinMinDuration->setValue(shown.min_duration);
    spinMaxDuration->setValue(shown.max_duration);
}

BlinkDetectionParams BlinksDetectParams::shownParams() const
{
    // All nine fields are read from the boxes, so nothing of m_params enters the result.
    BlinkDetectionParams p;
    p.peak_vel_1 = spinPeakMinVel1->value();
    p.peak_vel_2 = spinPeakMinVel2->value();
    p.min_vel = spinInitVel->value();
    p.max_peaks_distance = spinPeaksMaxDistance->value();
    p.min_amplitude = spinMinAmplitude->value();
    p.min_amplitude_relation = spinMinAmpRelation->value();
    p.max_amplitude_relation = spinMaxAmpRelation->value();
    p.min_duration = spinMinDuration->value();
    p.max_duration = spinMaxDuration->value();
    return p;
}

void BlinksDetectParams::warn(const QString &text)
{
    DialogSeam::warning(this, windowTitle(), text);
}

void BlinksDetectParams::on_buttonBox_accepted()
{
    // No order check: a minimum above its maximum is the user's choice.
    m_params = shownParams();
    // Must follow the assignment: accept() emits accepted(), and a slot reading params() then
    // needs the new record.
    accept();
}

void BlinksDetectParams::on_buttonLoad_clicked()
{
    const QString path = ProfileFileDialogs::fileToLoad(
        this, tr("Select blinks detection profile"),
        tr("Blinks detection profile (*.bdp);;All files (*)"), &m_sDirLoad);
    if (path.isEmpty())
        return;
    // A separate record, so that a refused file leaves the current edits standing.
    BlinkDetectionParams loaded;
    QString reason;
    if (!loadProfile(path, &loaded, &reason)) {
        ProfileFileDialogs::refuseLoad(this, path, reason);
        return;
    }
    // The built-in record also replaces the defaults the caller gave: Defaults pressed after a
    // load sets peak_vel_1 to 200 whatever it restored before.
    setParams(loaded, BlinkProfile::builtInDefaults());
}

void BlinksDetectParams::on_buttonSave_clicked()
{
    const QString path = ProfileFileDialogs::fileToSave(
        this, tr("Select blinks detection profile name"),
        tr("Blinks detection profile (*.bdp);;All files (*)"), QStringLiteral("bdp"), &m_sDirSave);
    if (path.isEmpty())
        return;
    // What the user sees is what the profile keeps, as in the saccade dialog.
    QString reason;
    if (!saveProfile(path, shownParams(), &reason))
        ProfileFileDialogs::refuseSave(this, path, reason);
}

void BlinksDetectParams::on_buttonDefaults_clicked()
{
    // Both arguments refer to m_defaults, which is assigned to itself and so stays available for
    // the next press.
    setParams(m_defaults, m_defaults);
}
