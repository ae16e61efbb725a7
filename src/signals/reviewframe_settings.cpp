// The window's settings group: read once when the window is built, written
// whole when its close is accepted.

#include "appconfig.h"
#include "reviewframe.h"
#include "settingsupdate.h"
#include "videodlg.h"
#include "windowsettings.h"

namespace {

// Joins the signal names of a favourite view into one stored string: writeSettings turns the list
// A, B into "A<<;;;>>B" and readSettings splits it on the same text. Both directions have to use
// the same separator, and a changed one would make views stored earlier come back as one long
// name.
const QString ViewSeparator = QStringLiteral("<<;;;>>");

// Puts the entry number into a key pattern, so "mru_%1" with index 3 gives "mru_3". The pattern
// has to contain %1, otherwise every entry of a list would share one key.
QString indexed(const char *key, int index)
{
    return QString::fromLatin1(key).arg(index);
}

// A count edited by hand can be anything: no list holds more entries than
// the group has keys, so no loop runs past that.
int listCount(const IniFile &ini, const char *countKey)
{
    // A missing count reads as 0, which gives an empty list. In a group of 40 keys, a stored count
    // of 100000 becomes 40 and a count of -5 becomes 0. The result is only an upper bound, so the
    // loops that use it still have to skip entries that turn out to be empty.
    return qBound(0, ini.readInt(QLatin1String(countKey), 0), ini.keyCount());
}

// A stored scheme starts from the default one and takes what is stored over
// it; an entry without a name is no scheme.
bool readScheme(const IniFile &ini, int i, MultiPlotScheme &scheme)
{
    const MultiPlotScheme def;
    // The caller's object is reset before anything is read, so nothing it held before survives,
    // even when the entry is refused.
    scheme = def;
    scheme.setName(ini.readString(indexed("scheme_name_%1", i), QString()));
    if (scheme.name().isEmpty())
        return false;
    // From here on each missing key falls back to the value of the default scheme, so an entry
    // that stores only a name is still a complete scheme.
    scheme.setFont(ini.readFont(indexed("scheme_font_%1", i), def.font()));
    scheme.setBkg(ini.readColor(indexed("scheme_bkg_%1", i), def.bkg()));
    scheme.setFrg(ini.readPen(indexed("scheme_frg_%1", i), def.frg()));
    scheme.setData(ini.readPen(indexed("scheme_data_%1", i), def.data()));
    scheme.setGrid(ini.readPen(indexed("scheme_grid_%1", i), def.grid()));
    scheme.setMarker(ini.readPen(indexed("scheme_marker_%1", i), def.marker()));
    scheme.setPointer(ini.readPen(indexed("scheme_pointer_%1", i), def.pointer()));
    // The enums are stored as text. The fallback is the default's own text, so a missing key
    // passes through the same conversion as a stored one.
    scheme.setDrawStyle(MultiPlotScheme::drawStyleFromString(ini.readString(
        indexed("scheme_drawstyle_%1", i), MultiPlotScheme::drawStyleString(def.drawStyle()))));
    scheme.setDrawHorzGrid(ini.readBool(indexed("scheme_horzgrid_%1", i), def.drawHorzGrid()));
    scheme.setDrawVertGrid(ini.readBool(indexed("scheme_vertgrid_%1", i), def.drawVertGrid()));
    scheme.setHorzUnitType(MultiPlotScheme::horzUnitTypeFromString(
        ini.readString(indexed("scheme_horzunittype_%1", i),
                       MultiPlotScheme::horzUnitTypeString(def.horzUnitType()))));
    scheme.setHorzTimeStyle(MultiPlotScheme::horzTimeStyleFromString(
        ini.readString(indexed("scheme_horztimestyle_%1", i),
                       MultiPlotScheme::horzTimeStyleString(def.horzTimeStyle()))));
    return true;
}

// Counterpart of readScheme, with the same key patterns and the same text form for the enums. A
// property added to one has to be added to the other, or it is lost between closing the window and
// opening it again.
void writeScheme(IniFile &ini, int i, const MultiPlotScheme &scheme)
{
    ini.setValue(indexed("scheme_name_%1", i), scheme.name());
    ini.writeFont(indexed("scheme_font_%1", i), scheme.font());
    ini.writeColor(indexed("scheme_bkg_%1", i), scheme.bkg());
    ini.writePen(indexed("scheme_frg_%1", i), scheme.frg());
    ini.writePen(indexed("scheme_data_%1", i), scheme.data());
    ini.writePen(indexed("scheme_grid_%1", i), scheme.grid());
    ini.writePen(indexed("scheme_marker_%1", i), scheme.marker());
    ini.writePen(indexed("scheme_pointer_%1", i), scheme.pointer());
    ini.setValue(indexed("scheme_drawstyle_%1", i),
                 MultiPlotScheme::drawStyleString(scheme.drawStyle()));
    ini.writeBool(indexed("scheme_horzgrid_%1", i), scheme.drawHorzGrid());
    ini.writeBool(indexed("scheme_vertgrid_%1", i), scheme.drawVertGrid());
    ini.setValue(indexed("scheme_horzunittype_%1", i),
                 MultiPlotScheme::horzUnitTypeString(scheme.horzUnitType()));
    ini.setValue(indexed("scheme_horztimestyle_%1", i),
                 MultiPlotScheme::horzTimeStyleString(scheme.horzTimeStyle()));
}

} // namespace

// Selects the window's group and copies it into the members. Single values use the member's
// present value as the fallback, so a missing key leaves that member unchanged. The lists differ:
// schemes are replaced only if at least one is usable, templates and recent files are cleared
// first, and favourite views are added to what is there, so a second call would add them again.
void ReviewFrame::readSettings()
{
    IniFile ini;
    ini.load(appConfig.configFile());
    // Without a stored group, as before the first save, the members keep the values they already
    // have and no list is cleared.
    if (!ini.hasGroup(settingsGroup()))
        return;
    // The group has to be selected before the first read, because the keys below and the key count
    // used by listCount belong to it.
    ini.setGroup(settingsGroup());

    if (m_pVideoDlg)
        placeFromSettings(m_pVideoDlg, ini, QStringLiteral("video_dialog_pos"),
                          QStringLiteral("video_dialog_size"));
    m_nVideoTimeFormat
        = ini.readInt(QStringLiteral("video_dialog_time_format"), m_nVideoTimeFormat);
    m_sLabelExportFilter
        = ini.readString(QStringLiteral("label_export_filter"), m_sLabelExportFilter);
    m_lastLabelTemplate.labelName
        = ini.readString(QStringLiteral("label_name"), m_lastLabelTemplate.labelName);
    m_lastLabelTemplate.labelDescription
        = ini.readString(QStringLiteral("label_description"), m_lastLabelTemplate.labelDescription);
    m_lastLabelTemplate.labelColor
        = ini.readColor(QStringLiteral("label_color"), m_lastLabelTemplate.labelColor);

    // Collected in a local list so that the present schemes stay untouched until it is known that
    // something usable was stored. With a count of 3 and no name for entry 1, entries 0 and 2 are
    // kept in that order, and the next save numbers them 0 and 1.
    QList<MultiPlotScheme> schemes;
    const int schemeCount = listCount(ini, "schemes_count");
    for (int i = 0; i < schemeCount; ++i) {
        MultiPlotScheme scheme;
        if (readScheme(ini, i, scheme))
            schemes.append(scheme);
    }
    m_sCurrentScheme = ini.readString(QStringLiteral("current_multiplot_scheme"), m_sCurrentScheme);
    m_sLabelTemplatesDir
        = ini.readString(QStringLiteral("label_templates_dir_path"), m_sLabelTemplatesDir);
    // The window is not left without schemes by a group that holds none: the present list stays.
    if (!schemes.isEmpty())
        m_schemes = schemes;

    m_sDirLoad = ini.readString(QStringLiteral("dir_load"), m_sDirLoad);
    ReviewFrameOptions &o = m_options;
    o.useCustomPrintScheme
        = ini.readBool(QStringLiteral("use_custom_print_scheme"), o.useCustomPrintScheme);
    // A reference into m_options, so the setters below change the stored options directly. Unlike
    // the numbered schemes, the print scheme has its own fixed keys and falls back to its present
    // values, not to a default scheme.
    MultiPlotScheme &print = o.printScheme;
    print.setFont(ini.readFont(QStringLiteral("print_font"), print.font()));
    print.setBkg(ini.readColor(QStringLiteral("print_bkg_color"), print.bkg()));
    print.setFrg(ini.readPen(QStringLiteral("print_frg_pen"), print.frg()));
    print.setData(ini.readPen(QStringLiteral("print_data_pen"), print.data()));
    print.setGrid(ini.readPen(QStringLiteral("print_grid_pen"), print.grid()));
    print.setMarker(ini.readPen(QStringLiteral("print_marker_pen"), print.marker()));
    print.setPointer(ini.readPen(QStringLiteral("print_pointer_pen"), print.pointer()));
    // Here the draw style is a number, not text as in readScheme. Zero selects points and every
    // other number selects lines, so a damaged value still gives a valid style. The round trip
    // with writeSettings relies on DrawPoints having the value 0.
    print.setDrawStyle(ini.readInt(QStringLiteral("print_draw_style"), print.drawStyle()) == 0
                           ? MultiPlotScheme::DrawPoints
                           : MultiPlotScheme::DrawLines);
    print.setDrawHorzGrid(
        ini.readBool(QStringLiteral("print_draw_horz_grid"), print.drawHorzGrid()));
    print.setDrawVertGrid(
        ini.readBool(QStringLiteral("print_draw_vert_grid"), print.drawVertGrid()));
    o.sigStatWindow = ini.readInt(QStringLiteral("sig_stat_window"), o.sigStatWindow);
    o.sigStatUseCalib = ini.readBool(QStringLiteral("sig_stat_usecalib"), o.sigStatUseCalib);
    o.fastDrawEnable = ini.readBool(QStringLiteral("fast_draw_enable"), o.fastDrawEnable);
    o.fastDrawTime = ini.readInt(QStringLiteral("fast_draw_time"), o.fastDrawTime);
    o.fastDrawPrecision
        = ini.readDouble(QStringLiteral("fast_draw_precision_double"), o.fastDrawPrecision);
    // The printer values are taken as stored, without a range check. runPrintDialog limits the
    // paper source and page size when a print starts, so a page size of -3 becomes 0 there, and it
    // treats any orientation other than 0 as landscape.
    o.printerPaperSource
        = ini.readInt(QStringLiteral("printer_paper_source"), o.printerPaperSource);
    o.printerPageSize = ini.readInt(QStringLiteral("printer_page_size"), o.printerPageSize);
    o.printerOrientation = ini.readInt(QStringLiteral("printer_orientation"), o.printerOrientation);
    o.rangeBkg = ini.readColor(QStringLiteral("range_bkg_color"), o.rangeBkg);
    o.rangeFrg = ini.readColor(QStringLiteral("range_frg_color"), o.rangeFrg);
    // This key begins with a capital letter, unlike its neighbours. writeSettings spells it the
    // same way, and the two have to stay alike.
    o.rangeCenter = ini.readColor(QStringLiteral("Range_center_color"), o.rangeCenter);
    o.rangeText = ini.readFont(QStringLiteral("range_text_font"), o.rangeText);
    o.rangeTextColor = ini.readColor(QStringLiteral("range_text_color"), o.rangeTextColor);
    // The size is not limited here. onSetupExportCurr uses it as the starting value of prompts
    // that accept 256 to 3072 pixels.
    m_screenshotSize.setWidth(
        ini.readInt(QStringLiteral("screenshot_width"), m_screenshotSize.width()));
    m_screenshotSize.setHeight(
        ini.readInt(QStringLiteral("screenshot_height"), m_screenshotSize.height()));
    m_sScreenshotFormat = ini.readString(QStringLiteral("screenshot_format"), m_sScreenshotFormat);
    m_sScreenshotFolder = ini.readString(QStringLiteral("screenshot_folder"), m_sScreenshotFolder);

    // Cleared even if no count is stored, so the list ends up holding just the stored templates,
    // unlike the schemes above.
    m_labelTemplates.clear();
    const int templateCount = listCount(ini, "label_templates_count");
    for (int i = 0; i < templateCount; ++i) {
        LabelTemplate t;
        t.templateName = ini.readString(indexed("label_template_name_%1", i), QString());
        t.labelName = ini.readString(indexed("label_template_labelname_%1", i), QString());
        t.labelDescription
            = ini.readString(indexed("label_template_labeldescription_%1", i), QString());
        t.labelColor = ini.readColor(indexed("label_template_labelcolor_%1", i), Qt::black);
        // A template without a name is dropped, which also discards the blank entries met when the
        // count is larger than the list.
        if (!t.templateName.isEmpty())
            m_labelTemplates.append(t);
    }

    m_markersManager.read(ini, QStringLiteral("markers_manager_position"),
                          QStringLiteral("markers_manager_size"));

    m_mruFiles.clear();
    const int mruCount = listCount(ini, "mru_count");
    for (int i = 0; i < mruCount; ++i) {
        const QString path = ini.readString(indexed("mru_%1", i), QString());
        // Skipping empty paths closes the gaps while the stored order of the files is kept.
        if (!path.isEmpty())
            m_mruFiles.append(path);
    }

    const int viewCount = listCount(ini, "views_count");
    for (int i = 0; i < viewCount; ++i) {
        FavoriteView view;
        view.name = ini.readString(indexed("view_%1", i), QString());
        const QString all = ini.readString(indexed("view_allsignals_%1", i), QString());
        const QString shown = ini.readString(indexed("view_viewsignals_%1", i), QString());
        view.signalsCount = ini.readInt(indexed("view_signalscount_%1", i), 0);
        // Tested before splitting, because splitting an empty string with KeepEmptyParts gives a
        // list of one empty name, not an empty list. A missing signal count reads as 0 and drops
        // the view as well.
        if (view.name.isEmpty() || all.isEmpty() || shown.isEmpty() || view.signalsCount < 1)
            continue;
        // Empty names are kept so that the later ones do not move up: "A<<;;;>><<;;;>>B" gives
        // three entries, the middle one empty.
        view.allSignals = all.split(ViewSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
        view.viewSignals = shown.split(ViewSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
        // Availability is not stored, so each view read from the settings starts as unavailable.
        view.available = false;
        m_favoriteViews.append(view);
    }
}

// Hands updateSettings a function that fills the settings object it is given; the overload below
// does the writing of the values.
void ReviewFrame::writeSettings()
{
    updateSettings([this](IniFile &ini) { writeSettings(ini); });
}

// Writes the members under the keys that readSettings uses, without changing the window. A new
// setting needs its key in both methods, with the same type of value. Each list is stored as a
// count followed by numbered entries.
void ReviewFrame::writeSettings(IniFile &ini) const
{
    ini.setGroup(settingsGroup());

    // Its place and size only where the user gave them, as every window's;
    // a player never shown stores nothing of itself.
    if (m_pVideoDlg && wasShown(m_pVideoDlg))
        writeDialogGeometry(ini, m_pVideoDlg, QStringLiteral("video_dialog_pos"),
                            QStringLiteral("video_dialog_size"));
    ini.writeInt(QStringLiteral("video_dialog_time_format"), m_nVideoTimeFormat);
    ini.setValue(QStringLiteral("label_export_filter"), m_sLabelExportFilter);
    ini.setValue(QStringLiteral("label_name"), m_lastLabelTemplate.labelName);
    ini.setValue(QStringLiteral("label_description"), m_lastLabelTemplate.labelDescription);
    ini.writeColor(QStringLiteral("label_color"), m_lastLabelTemplate.labelColor);

    // The count decides how many entries are read back. If a list shrinks from 5 entries to 3, any
    // remaining entries numbered 3 and 4 are ignored, since the reading loop ends at 2.
    ini.writeInt(QStringLiteral("schemes_count"), m_schemes.size());
    for (int i = 0; i < m_schemes.size(); ++i)
        writeScheme(ini, i, m_schemes.at(i));
    ini.setValue(QStringLiteral("current_multiplot_scheme"), m_sCurrentScheme);
    ini.setValue(QStringLiteral("label_templates_dir_path"), m_sLabelTemplatesDir);
    ini.setValue(QStringLiteral("dir_load"), m_sDirLoad);

    const ReviewFrameOptions &o = m_options;
    const MultiPlotScheme &print = o.printScheme;
    ini.writeBool(QStringLiteral("use_custom_print_scheme"), o.useCustomPrintScheme);
    ini.writeFont(QStringLiteral("print_font"), print.font());
    ini.writeColor(QStringLiteral("print_bkg_color"), print.bkg());
    ini.writePen(QStringLiteral("print_frg_pen"), print.frg());
    ini.writePen(QStringLiteral("print_data_pen"), print.data());
    ini.writePen(QStringLiteral("print_grid_pen"), print.grid());
    ini.writePen(QStringLiteral("print_marker_pen"), print.marker());
    ini.writePen(QStringLiteral("print_pointer_pen"), print.pointer());
    // Stored as the number of the enum, which is what readSettings expects for this key; the
    // numbered schemes store text instead.
    ini.writeInt(QStringLiteral("print_draw_style"), int(print.drawStyle()));
    ini.writeBool(QStringLiteral("print_draw_horz_grid"), print.drawHorzGrid());
    ini.writeBool(QStringLiteral("print_draw_vert_grid"), print.drawVertGrid());
    ini.writeInt(QStringLiteral("sig_stat_window"), o.sigStatWindow);
    ini.writeBool(QStringLiteral("sig_stat_usecalib"), o.sigStatUseCalib);
    ini.writeBool(QStringLiteral("fast_draw_enable"), o.fastDrawEnable);
    ini.writeInt(QStringLiteral("fast_draw_time"), o.fastDrawTime);
    ini.writeDouble(QStringLiteral("fast_draw_precision_double"), o.fastDrawPrecision);
    // These three hold what the user last accepted in the print dialog, since runPrintDialog
    // copies them back into the options only then.
    ini.writeInt(QStringLiteral("printer_paper_source"), o.printerPaperSource);
    ini.writeInt(QStringLiteral("printer_page_size"), o.printerPageSize);
    ini.writeInt(QStringLiteral("printer_orientation"), o.printerOrientation);
    ini.writeColor(QStringLiteral("range_bkg_color"), o.rangeBkg);
    ini.writeColor(QStringLiteral("range_frg_color"), o.rangeFrg);
    ini.writeColor(QStringLiteral("Range_center_color"), o.rangeCenter);
    ini.writeFont(QStringLiteral("range_text_font"), o.rangeText);
    ini.writeColor(QStringLiteral("range_text_color"), o.rangeTextColor);
    ini.writeInt(QStringLiteral("screenshot_width"), m_screenshotSize.width());
    ini.writeInt(QStringLiteral("screenshot_height"), m_screenshotSize.height());
    ini.setValue(QStringLiteral("screenshot_format"), m_sScreenshotFormat);
    ini.setValue(QStringLiteral("screenshot_folder"), m_sScreenshotFolder);

    writeWindowGeometry(ini, this);

    ini.writeInt(QStringLiteral("label_templates_count"), m_labelTemplates.size());
    for (int i = 0; i < m_labelTemplates.size(); ++i) {
        const LabelTemplate &t = m_labelTemplates.at(i);
        ini.setValue(indexed("label_template_name_%1", i), t.templateName);
        ini.setValue(indexed("label_template_labelname_%1", i), t.labelName);
        ini.setValue(indexed("label_template_labeldescription_%1", i), t.labelDescription);
        ini.writeColor(indexed("label_template_labelcolor_%1", i), t.labelColor);
    }
    m_markersManager.write(ini, QStringLiteral("markers_manager_position"),
                           QStringLiteral("markers_manager_size"));

    ini.writeInt(QStringLiteral("mru_count"), m_mruFiles.size());
    for (int i = 0; i < m_mruFiles.size(); ++i)
        ini.setValue(indexed("mru_%1", i), m_mruFiles.at(i));

    // The stored count includes every view, but one with an empty name, an empty joined list or a
    // signal count below 1 is left out when read back.
    ini.writeInt(QStringLiteral("views_count"), m_favoriteViews.size());
    for (int i = 0; i < m_favoriteViews.size(); ++i) {
        const FavoriteView &view = m_favoriteViews.at(i);
        ini.setValue(indexed("view_%1", i), view.name);
        // The order of the names is kept by joining and splitting. An empty list joins to an empty
        // string, which readSettings takes as a reason to skip the view.
        ini.setValue(indexed("view_allsignals_%1", i), view.allSignals.join(ViewSeparator));
        ini.setValue(indexed("view_viewsignals_%1", i), view.viewSignals.join(ViewSeparator));
        ini.writeInt(indexed("view_signalscount_%1", i), view.signalsCount);
    }
}
