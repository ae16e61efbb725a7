#ifndef MAINSEQUENCEPROFILE_H
#define MAINSEQUENCEPROFILE_H

// The main sequence diagram: peak velocity or duration of saccades over
// their amplitude, per eye, with a pointer readout, selection of a saccade
// by a click near its point, printing and screenshots. The Saccades browser
// hands over copies of its looks, pens, file names and saccades, runs the
// dialog once and reads back the selected saccade and the last screenshot
// format; the dialog keeps no settings of its own.

#include "mainsequence.h"
#include "plotdeck4/curve.h"
#include "saccaderecords.h"
#include "ui_mainsequenceprofilebase.h"

#include <QDialog>
#include <QList>
#include <QPen>
#include <QSize>
#include <QString>
#include <array>

class QButtonGroup;
class QPainter;
class QPrinter;
class VexaSaccHeader;

class MainSequenceProfile : public QDialog, public Ui::MainSequenceProfileBase
{
    Q_OBJECT
    friend class TestMainSequenceProfile;
    friend class TestSaccadeCompanions;

public:
    explicit MainSequenceProfile(QWidget *parent = nullptr);
    ~MainSequenceProfile() override;

    static QString settingsGroup() { return QStringLiteral("SACCADE_MAINSEQUENCEPROFILE"); }

    void setSchemes(const CurvePlotScheme &screen, const CurvePlotScheme &print,
                    bool customPrintScheme);
    void setPens(const QPen &left, const QPen &right, const QPen &selected);
    void setPrintPens(const QPen &left, const QPen &right, const QPen &selected);
    // saccades is never empty; current is a position in it or -1.
    void setSaccades(const VexaSaccHeader &header, const QList<VexaSaccade> &saccades, int current,
                     bool binocular);

    // What the caller reads back after exec.
    int selected() const { return m_nSelected; }
    QString screenshotFormat() const { return m_sScreenshotFormat; }

public slots:
    void on_buttonPrint_clicked();
    void on_buttonScreenshot_clicked();
    void onSaccSelected(int eye);
    void onMouseMove(int x, int y);
    void onMouseRelease(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onAxisSelected(int id);

private:
    void updateSelectionCurves();
    MainSequence::Axis shownAxis() const;
    int shownEye() const;
    // The ids of the twelve curves in drawing order (MainSequence::CurveIndex).
    std::array<int, MainSequence::CurveCount> curveIds() const;
    // Solid pens of the colours for data dots (left and right eye) and
    // selection dots (alpha 128).
    void applyCurvePens(const QColor &left, const QColor &right, const QColor &selected,
                        double dataDots, double selectionDots);
    void applyScreenPens();
    void applyLook(const CurvePlotScheme &scheme);
    // The header lines, the plot and its frame on a page of the painter's
    // device, in the print look when the caller asked for it.
    void printPage(QPainter &painter, int marginLeft, int marginTop, int width, int pageHeight,
                   const QString &information);
    // Where the page laid out so cannot hold the plot in the print look:
    // said, and true (nothing is printed).
    // The plot's title on paper: which eyes' saccades it shows, where it has both.
    QString printedTitle() const;
    bool refusePageTooSmall(const QPrinter &printer, int marginLeft, int marginTop, int width,
                            int pageHeight, const QString &information);

    QList<VexaSaccade> m_listSaccades;
    int m_nSelected;
    double m_fMsPerSample;
    bool m_bBinocular;
    int m_nCurveVelocity;
    int m_nCurveDuration;
    int m_nCurveVelocityLeft;
    int m_nCurveDurationLeft;
    int m_nCurveVelocityRight;
    int m_nCurveDurationRight;
    int m_nCurveSelVelocity;
    int m_nCurveSelVelocityLeft;
    int m_nCurveSelVelocityRight;
    int m_nCurveSelDuration;
    int m_nCurveSelDurationLeft;
    int m_nCurveSelDurationRight;
    double m_fAmplitudeMax;
    double m_fPeakVelocityMax;
    double m_fDurationMax;
    CurvePlotScheme m_schemeScreen;
    CurvePlotScheme m_schemePrint;
    bool m_bCustomPrintScheme;
    QPen m_penLeft;
    QPen m_penRight;
    QPen m_penSelected;
    QPen m_penPrintLeft;
    QPen m_penPrintRight;
    QPen m_penPrintSelected;
    QButtonGroup *m_pAxisGroup;
    QButtonGroup *m_pEyeGroup;

public:
    // Set by the caller before exec.
    QString m_sSaccFileName;
    QString m_sDataFileName;
    // Set before exec; a screenshot changes it; read back after exec.
    QString m_sScreenshotFormat;
    QSize m_sizeScreenshot;
};

#endif // MAINSEQUENCEPROFILE_H
