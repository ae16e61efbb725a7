#ifndef SACCADEPROFILE_H
#define SACCADEPROFILE_H

// The saccade profile window: the chosen saccades overlaid from their own
// starts as position, velocity, phase and XY profiles, one plot per eye,
// with a pointer readout, a current saccade chosen by a click, printing and
// screenshots. The Saccades browser hands over copies of its looks, pens,
// file names and signals, runs the dialog once and reads back the current
// saccade and the last screenshot format.

#include "plotdeck4/curve.h"
#include "saccadeprofilecurves.h"
#include "saccaderecords.h"
#include "ui_saccadeprofilebase.h"

#include <QDialog>
#include <QList>
#include <QPen>
#include <QSize>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

class CurvePlot;
class QPainter;
class VexaSaccHeader;

class SaccadeProfile : public QDialog, public Ui::SaccadeProfileBase
{
    Q_OBJECT
    friend class TestSaccadeProfile;
    friend class BenchSaccadeProfile;

public:
    explicit SaccadeProfile(QWidget *parent = nullptr);
    ~SaccadeProfile() override;

    static QString settingsGroup() { return QStringLiteral("SACCADE_PROFILE"); }

    void setSchemes(const CurvePlotScheme &screen, const CurvePlotScheme &print,
                    bool useCustomPrintScheme);
    void setPens(const QPen &left, const QPen &right, const QPen &selected);
    void setPrintPens(const QPen &left, const QPen &right, const QPen &selected);

    // The curves of the saccades, called once: both eyes, one eye or one
    // signal. saccades is never empty; current is a position in it or any
    // other value for none. False (and nothing drawn) when the header's
    // sampling rate is not a positive number, or when the user cancelled the
    // progress that a long list shows (the window is then not to be shown).
    bool setSaccades(const VexaSaccHeader &header, const QList<VexaSaccade> &saccades, int current,
                     const QVector<double> &leftH, const QVector<double> &rightH,
                     const QVector<double> &leftV, const QVector<double> &rightV,
                     const QVector<double> &leftHVel, const QVector<double> &rightHVel,
                     const QVector<double> &leftVVel, const QVector<double> &rightVVel);
    bool setSaccades(const VexaSaccHeader &header, const QList<VexaSaccade> &saccades, int current,
                     const QVector<double> &h, const QVector<double> &v,
                     const QVector<double> &hVel, const QVector<double> &vVel);
    bool setSaccades(const VexaSaccHeader &header, const QList<VexaSaccade> &saccades, int current,
                     const QVector<double> &position, const QVector<double> &velocity);

    static double niceGridStep(double range);

    QString screenshotFormat() const { return m_sScreenshotFormat; }

private slots:
    void on_plotPosition_mouseMove(int x, int y);
    void on_plotVelocity_mouseMove(int x, int y);
    void on_plotPhase_mouseMove(int x, int y);
    void on_plotXY_mouseMove(int x, int y);
    void on_plotPositionLeft_mouseMove(int x, int y);
    void on_plotVelocityLeft_mouseMove(int x, int y);
    void on_plotPhaseLeft_mouseMove(int x, int y);
    void on_plotXYLeft_mouseMove(int x, int y);
    void on_plotPosition_mouseRelease(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers);
    void on_plotVelocity_mouseRelease(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers);
    void on_plotPhase_mouseRelease(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers);
    void on_plotXY_mouseRelease(int x, int y, Qt::MouseButton eButton, Qt::KeyboardModifiers);
    void on_plotPositionLeft_mouseRelease(int x, int y, Qt::MouseButton button,
                                          Qt::KeyboardModifiers);
    void on_plotVelocityLeft_mouseRelease(int x, int y, Qt::MouseButton button,
                                          Qt::KeyboardModifiers);
    void on_plotPhaseLeft_mouseRelease(int x, int y, Qt::MouseButton button,
                                       Qt::KeyboardModifiers);
    void on_plotXYLeft_mouseRelease(int x, int y, Qt::MouseButton eButton, Qt::KeyboardModifiers);
    void on_buttonPrint_clicked();
    void on_buttonScreenshot_clicked();

private:
    class CurvesProgress;

    void plotMouseMove(CurvePlot *plot, int x, int y);
    void plotMouseRelease(CurvePlot *plot, int x, int y, Qt::MouseButton button);

    // Curves and ranges shared by the three setSaccades. beginOneEye hides
    // the left-eye plots and returns milliseconds per sample (not a number
    // for a rate that is not positive).
    double beginOneEye(const VexaSaccHeader &header, const QList<VexaSaccade> &saccades);
    // The one-eye curves curvesOf builds from each saccade's main block, the
    // ranges that hold them and the current saccade; false when cancelled.
    bool
    showOneEye(const QList<VexaSaccade> &saccades, int current, double ms,
               const std::function<SaccadeProfileCurves::EyeCurves(const SaccadeEye &)> &curvesOf);
    void addCurves(int i, bool left, const SaccadeProfileCurves::EyeCurves &curves);
    void setRangesAndTitles(double T, double R, double W);
    void setCurrent(int current, int count);
    // The plots in use: the right-eye plots, and the left-eye ones when binocular.
    int plotsInUse() const { return m_bBinocular ? 8 : 4; }
    CurvePlot *plotAt(int p) const { return p < 4 ? m_pPlotsRight[p] : m_pPlotsLeft[p - 4]; }
    // Pens of one saccade's curves: normal or selected.
    void penSaccade(int i, bool selected);
    void repaintPlotsInUse();

    // Pens of every curve of a plot (left or right eye) and of the current one.
    void applyCurvePens(int p, const QPen &normal, const QPen &selected);
    // The kind of the plots on the tab shown, which print and screenshots
    // take: XY for any tab past the third.
    int shownKind() const;

public:
    // Written by the opener before exec; m_nCurrent read after it.
    QString m_sSaccFile;
    QString m_sDataFile;

private:
    QString m_sUnit;
    std::array<CurvePlot *, 4> m_pPlotsRight;
    std::array<CurvePlot *, 4> m_pPlotsLeft;
    std::array<QVector<int>, 8> m_curveIds;

public:
    int m_nCurrent;

private:
    bool m_bBinocular;
    CurvePlotScheme m_screenScheme;
    CurvePlotScheme m_printScheme;
    QPen m_penLeft;
    QPen m_penRight;
    QPen m_penSelected;
    QPen m_printPenLeft;
    QPen m_printPenRight;
    QPen m_printPenSelected;
    bool m_bUseCustomPrintScheme;

public:
    QString m_sScreenshotFormat;
    QSize m_screenshotSize;
};

#endif // SACCADEPROFILE_H
