/*
 * Supplies the computed defaults of the browser's options and puts the look of the position
 * selector on a widget. The constructor fills in only the print scheme and the font; the other
 * members start from their initialisers. The setup dialog passes its edited copy to
 * applyRangeSelectorLook() for the preview.
 */
#include "reviewframeoptions.h"

#include "plotdeck4/positionselector.h"

#include <QApplication>

ReviewFrameOptions::ReviewFrameOptions()
    : printScheme(defaultPrintScheme())
    , rangeText(defaultRangeFont())
{
}

MultiPlotScheme ReviewFrameOptions::defaultPrintScheme()
{
    MultiPlotScheme scheme;
    scheme.setBkg(Qt::white);
    scheme.setFrg(QPen(Qt::black));
    scheme.setData(QPen(QBrush(Qt::black), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // In Qt a width of 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
    scheme.setGrid(QPen(QBrush(Qt::gray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    scheme.setMarker(QPen(QBrush(Qt::red), 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    scheme.setDrawStyle(MultiPlotScheme::DrawLines);
    scheme.setDrawHorzGrid(true);
    scheme.setDrawVertGrid(true);
    return scheme;
}

QFont ReviewFrameOptions::defaultRangeFont()
{
    QFont font = QApplication::font();
    // A font sized in pixels reports -1 points and is returned unchanged.
    if (font.pointSize() > 0)
        font.setPointSize(qMax(6, font.pointSize() - 2));
    return font;
}

void applyRangeSelectorLook(PositionSelector *selector, const ReviewFrameOptions &options)
{
    // Starts from the selector's own palette, so the roles and colour groups not set here keep
    // their colours.
    QPalette palette = selector->palette();
    palette.setBrush(QPalette::Active, QPalette::Base, QBrush(options.rangeBkg));
    palette.setBrush(QPalette::Active, QPalette::Highlight, QBrush(options.rangeFrg));
    palette.setBrush(QPalette::Active, QPalette::HighlightedText, QBrush(options.rangeCenter));
    palette.setBrush(QPalette::Active, QPalette::Text, QBrush(options.rangeTextColor));
    selector->setPalette(palette);
    selector->setFont(options.rangeText);
}
