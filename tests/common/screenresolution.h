#ifndef SCREENRESOLUTION_H
#define SCREENRESOLUTION_H

// QtTest gives pictures and pixmaps 96 dpi (Qt::AA_Use96Dpi); a check of what
// a picture holds at the run's resolution (QT_FONT_DPI), as in the program,
// holds one of these while it draws.

#include <QCoreApplication>

class ScreenResolution
{
public:
    ScreenResolution() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false); }
    ~ScreenResolution() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, m_was); }
    ScreenResolution(const ScreenResolution &) = delete;
    ScreenResolution &operator=(const ScreenResolution &) = delete;

private:
    const bool m_was = QCoreApplication::testAttribute(Qt::AA_Use96Dpi);
};

#endif // SCREENRESOLUTION_H
