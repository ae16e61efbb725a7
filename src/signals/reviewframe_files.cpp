// The Load button and recent files, the per-file display settings and the
// favourite views.

#include "appconfig.h"
#include "dialogseam.h"
#include "reviewframe.h"
#include "settingsupdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <cmath>

namespace {

const int MaxRecentFiles = 10;

// Drops the groups of data files that are gone. A file whose folder is not
// there either, or is there but empty (the mount point of a disk that is not
// mounted now: a study's disk unplugged), keeps its settings for when it is
// back.
void pruneMissingFiles(IniFile &settings)
{
    for (const QString &group : settings.groups()) {
        const QFileInfo file(group);
        if (!file.exists() && file.dir().exists() && !file.dir().isEmpty())
            settings.removeGroup(group);
    }
}

} // namespace

void ReviewFrame::addRecentFile(const QString &path)
{
    m_mruFiles.removeAll(path);
    m_mruFiles.prepend(path);
    if (m_mruFiles.size() > MaxRecentFiles)
        m_mruFiles.removeLast();
    rebuildRecentFilesMenu();
}

void ReviewFrame::on_buttonLoad_clicked()
{
    on_buttonStop_clicked();
    if (!confirmUnsavedChanges())
        return;
    const QString path = DialogSeam::openFileName(this, tr("Select vexa data file"), m_sDirLoad,
                                                  tr("Vexa data (*.vexa)") + QStringLiteral(";;")
                                                      + tr("All files (*)"));
    if (path.isEmpty())
        return;
    loadFile(path);
    addRecentFile(path);
}

void ReviewFrame::onMenuMRU()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString path = action->text();
    m_mruFiles.removeAll(path);
    if (!QFile::exists(path)) {
        DialogSeam::warning(this, windowTitle(),
                            tr("The file %1 could not be found!").arg(QFileInfo(path).fileName()));
        rebuildRecentFilesMenu();
        return;
    }
    addRecentFile(path);
    on_buttonStop_clicked();
    if (!confirmUnsavedChanges())
        return;
    loadFile(path);
}

// Restores what was stored for the file at path; false when nothing was.
bool ReviewFrame::loadFileSettings(const QString &path)
{
    // The video belongs to the file shown before; without a stored one this
    // file has none, and none is stored for it on close.
    m_sVideoFileName.clear();
    m_nVideoSyncVexaTime = 0;
    m_nVideoSyncVideoTime = 0;
    if (m_fileSettings.fileName().isEmpty()) {
        if (!m_fileSettings.load(appConfig.signalsFile()))
            return false;
        pruneMissingFiles(m_fileSettings);
    }
    if (!m_fileSettings.hasGroup(path))
        return false;
    m_fileSettings.setGroup(path);
    if (m_fileSettings.readInt(QStringLiteral("signal_count"), -1) != m_nSignalCount)
        return false;
    for (int i = 0; i < m_nSignalCount; ++i) {
        Plot *plot = m_pPlot->plot(i);
        const QString prefix = QStringLiteral("sig%1_").arg(i);
        const int type
            = m_fileSettings.readInt(prefix + QLatin1String("scaletype"), plot->scaleType());
        const bool show = m_fileSettings.readBool(prefix + QLatin1String("show"), true);
        const bool useCalib
            = m_fileSettings.readBool(prefix + QLatin1String("use_calib"), plot->calibUse());
        const double min
            = m_fileSettings.readDouble(prefix + QLatin1String("scalemin"), plot->scaleMin());
        const double max
            = m_fileSettings.readDouble(prefix + QLatin1String("scalemax"), plot->scaleMax());
        const QString statKey = prefix + QLatin1String("sig_stat_range");
        if (m_fileSettings.hasKey(statKey))
            m_sigStatRanges[i] = m_fileSettings.readDouble(statKey, m_sigStatRanges.at(i));
        // Scale before visibility: a hidden plot keeps the ends it shows,
        // and those are what the next store writes back. A fixed scale is
        // taken only with both ends (a hand-edited "nan" would fix the plot
        // at ends that miss its data); otherwise the loader's scale stays.
        const bool fixedEnds = std::isfinite(min) && std::isfinite(max);
        if (type != Plot::ScaleFixed || fixedEnds)
            plot->setScaleType(Plot::ScaleType(type));
        if (type == Plot::ScaleFixed && fixedEnds)
            plot->setScale(min, max);
        else if (type == Plot::ScaleTracing)
            plot->setScale(0.0, max - min);
        plot->setShowPlot(show);
        plot->setCalibUse(useCalib);
    }
    m_sVideoFileName = m_fileSettings.readString(QStringLiteral("video_filename"), QString());
    m_nVideoSyncVexaTime = m_fileSettings.readInt64(QStringLiteral("video_vexa_time_msec"), 0);
    m_nVideoSyncVideoTime = m_fileSettings.readInt64(QStringLiteral("video_video_time_msec"), 0);
    return true;
}

// Several windows and runs share the file: each store takes the file as it
// is now, replaces only this file's group and writes it back. Where the file
// could not be changed (unreadable, locked), the group stays in memory.
void ReviewFrame::saveFileSettings(const QString &path)
{
    const auto writeGroup = [this, &path](IniFile &settings) {
        settings.removeGroup(path);
        settings.setGroup(path);
        settings.writeInt(QStringLiteral("signal_count"), m_nSignalCount);
        for (int i = 0; i < m_nSignalCount; ++i) {
            const Plot *plot = m_pPlot->plot(i);
            const QString prefix = QStringLiteral("sig%1_").arg(i);
            settings.writeInt(prefix + QLatin1String("scaletype"), plot->scaleType());
            settings.writeBool(prefix + QLatin1String("show"), plot->showPlot());
            settings.writeBool(prefix + QLatin1String("use_calib"), plot->calibUse());
            settings.writeDouble(prefix + QLatin1String("scalemin"), plot->scaleMin());
            settings.writeDouble(prefix + QLatin1String("scalemax"), plot->scaleMax());
            settings.writeDouble(prefix + QLatin1String("sig_stat_range"),
                                 m_sigStatRanges.value(i, -1.0));
        }
        settings.setValue(QStringLiteral("video_filename"), m_sVideoFileName);
        settings.writeInt64(QStringLiteral("video_vexa_time_msec"), m_nVideoSyncVexaTime);
        settings.writeInt64(QStringLiteral("video_video_time_msec"), m_nVideoSyncVideoTime);
    };
    bool changed = false;
    updateSettingsFile(
        appConfig.signalsFile(),
        [&](IniFile &current) {
            pruneMissingFiles(current);
            writeGroup(current);
            changed = true;
        },
        &m_fileSettings);
    if (!changed)
        writeGroup(m_fileSettings);
}

QStringList ReviewFrame::shownSignalNames() const
{
    QStringList names;
    for (int i = 0; i < m_nSignalCount; ++i) {
        if (m_pPlot->plot(i)->showPlot())
            names << m_signals.at(i).name.toQString();
    }
    return names;
}

void ReviewFrame::applyFavoriteView(const QString &name)
{
    for (const FavoriteView &view : qAsConst(m_favoriteViews)) {
        if (view.available && view.name == name) {
            for (int i = 0; i < m_nSignalCount; ++i)
                m_pPlot->plot(i)->setShowPlot(
                    view.viewSignals.contains(m_signals.at(i).name.toQString()));
            return;
        }
    }
}

void ReviewFrame::on_comboFavoriteViews_activated(const QString &name)
{
    if (name == tr("Custom view")) {
        for (int i = 0; i < m_nSignalCount; ++i)
            m_pPlot->plot(i)->setShowPlot(true);
    } else {
        const QString current = comboFavoriteViews->currentText();
        const bool found
            = std::any_of(m_favoriteViews.cbegin(), m_favoriteViews.cend(),
                          [&](const FavoriteView &v) { return v.available && v.name == current; });
        if (!found)
            return;
        applyFavoriteView(current);
    }
    updateSignalSelection();
    updateView();
}

void ReviewFrame::on_buttonFavoriteViewAdd_clicked()
{
    bool ok = false;
    const QString name = DialogSeam::getText(
        this, windowTitle(), tr("Enter new favorite signals view name"), QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    if (comboFavoriteViews->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        DialogSeam::warning(this, windowTitle(),
                            tr("New favorite signals view name must be unique. Please try again."));
        return;
    }
    FavoriteView view;
    view.name = name;
    view.viewSignals = shownSignalNames();
    for (int i = 0; i < m_nSignalCount; ++i)
        view.allSignals << m_signals.at(i).name.toQString();
    view.signalsCount = m_nSignalCount;
    view.available = true;
    m_favoriteViews.append(view);
    comboFavoriteViews->addItem(name);
    comboFavoriteViews->setCurrentIndex(comboFavoriteViews->count() - 1);
}

void ReviewFrame::on_buttonFavoriteViewRemove_clicked()
{
    const QString current = comboFavoriteViews->currentText();
    if (current == tr("Custom view")) {
        DialogSeam::warning(this, windowTitle(),
                            tr("Cannot remove default favorite signals view!"));
        return;
    }
    for (int i = 0; i < m_favoriteViews.size(); ++i) {
        if (m_favoriteViews.at(i).available && m_favoriteViews.at(i).name == current) {
            m_favoriteViews.removeAt(i);
            break;
        }
    }
    comboFavoriteViews->removeItem(comboFavoriteViews->currentIndex());
    on_comboFavoriteViews_activated(comboFavoriteViews->currentText());
}
