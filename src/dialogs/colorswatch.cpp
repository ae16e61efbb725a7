/*
 * Keeps a swatch's colour in its palette, as the Window brush of the Active group, and reads it
 * back there.
 */
#include "colorswatch.h"

#include <QPalette>
#include <QWidget>

QColor swatchColor(const QWidget *swatch)
{
    return swatch->palette().brush(QPalette::Active, QPalette::Window).color();
}

void setSwatchColor(QWidget *swatch, const QColor &color)
{
    QPalette palette = swatch->palette();
    palette.setBrush(QPalette::Active, QPalette::Window, QBrush(color));
    swatch->setPalette(palette);
}
