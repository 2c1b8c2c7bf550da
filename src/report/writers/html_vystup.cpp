/*
 * Turns one laid-out report page into an HTML page of absolutely positioned DIV elements, or
 * writes one HTML file per page. ExportHtmlStream walks the page's elements in order. Text kinds
 * become styled DIVs holding escaped text, and lines and frames become DIVs whose CSS borders and
 * background draw them. Pictures, drawing areas and bar codes are rendered into BMP files beside
 * the page and linked by IMG tags. The whole document is built in one string and written as UTF-8
 * at the end; ExportHtmlFile and ExportHtml only choose names and hand the stream to ZapisSoubor.
 */
#include "report/writers/html_vystup.h"

#include "report/model/sestava_typ.h"
#include "report/render/kolbra_canvas.h"
#include "report/render/vystup.h"
#include "report/writers/zapis_souboru.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace arvelo::report::writers {

namespace {

// The page's pictures go through the safe-write helper like the page itself.
bool UlozBitmapu(const QImage& obraz, const QString& soubor) {
    // The image is encoded into memory first; if encoding fails, the && stops before
    // writeFileAtomic and no file is written.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return obraz.save(&buffer, "BMP") && io::writeFileAtomic(soubor, data);
}

// Lower-case hex of the three channels, two digits each: red 255, green 0, blue 128 gives #ff0080.
QString Barva(TBarva barva) {
    const QColor c = BarvaNaQColor(barva);
    return QString::asprintf("#%2.2x%2.2x%2.2x", c.red(), c.green(), c.blue());
}

// The result begins with a space, so callers that put it first in a STYLE attribute drop that
// character with mid(1).
QString Obdelnik(int top, int left, int width, int height) {
    return QStringLiteral(" position: absolute; top: %1px; left: %2px; width: %3px; height: %4px;")
        .arg(top)
        .arg(left)
        .arg(width)
        .arg(height);
}

// Border sides of a text or field element, in the order top, right, bottom, left.
QString OkrajeTextu(int flags) {
    // Every border is a 1px solid black line; the flag bits only choose the sides, and no flag
    // gives an empty string.
    QString s;
    if (flags & pfHorniOkraj)
        s += QStringLiteral(" border-top: 1px solid #000000;");
    if (flags & pfPravyOkraj)
        s += QStringLiteral(" border-right: 1px solid #000000;");
    if (flags & pfDolniOkraj)
        s += QStringLiteral(" border-bottom: 1px solid #000000;");
    if (flags & pfLevyOkraj)
        s += QStringLiteral(" border-Left: 1px solid #000000;");
    return s;
}

// Pen style 1 is dashed and 2 dotted; every other value, unknown ones included, falls back to
// solid.
QString StylCary(int penStyle) {
    switch (penStyle) {
    case 1:
        return QStringLiteral("dashed");
    case 2:
        return QStringLiteral("dotted");
    default:
        return QStringLiteral("solid");
    }
}

// One CSS value is shared by all sides: pen width 2, style 1 and a black pen give ': 2px dashed
// #000000;'. With vsechny every side is drawn whatever the flags say.
QString OkrajeCary(const TKolbraReportElement& e, bool vsechny) {
    const QString cara = QStringLiteral(": %1px %2 %3;")
                             .arg(e.PenWidth())
                             .arg(StylCary(e.PenStyle()), Barva(e.PenColor));
    QString s;
    if (vsechny || (e.Flags & pfHorniOkraj))
        s += QStringLiteral(" border-top") + cara;
    if (vsechny || (e.Flags & pfPravyOkraj))
        s += QStringLiteral(" border-right") + cara;
    if (vsechny || (e.Flags & pfDolniOkraj))
        s += QStringLiteral(" border-bottom") + cara;
    if (vsechny || (e.Flags & pfLevyOkraj))
        s += QStringLiteral(" border-Left") + cara;
    return s;
}

// A text shortened from the end until it fits the width (1/100 in) in the font.
QString Zkratit(const QString& text, const TPismoRozvrhu& pismo, int sirka, TMeric& meric) {
    // delka sums character widths from the start. The loop stops at the first character that
    // pushes the sum past sirka * kJednotka, and left(i) keeps only the characters before it, so a
    // text that fits is returned whole and an empty text stays empty.
    int delka = 0;
    int i = 0;
    for (; i < text.size(); ++i) {
        delka += meric.Sirka(pismo, text[i]);
        if (delka > sirka * kJednotka)
            break;
    }
    return text.left(i);
}

// A laid-out line: the first blank after a visible character is a space, every other
// character below 33 a non-breaking space.
QString TextRadku(const QString& radek) {
    // For 'a  b' the first blank becomes a space and the second &nbsp;, giving 'a &nbsp;b', so
    // HTML keeps both blanks; visible characters are escaped one by one through HtmlText.
    QString s;
    bool poViditelnem = false;
    for (const QChar c : radek) {
        if (c.unicode() < 33) {
            s += poViditelnem ? QStringLiteral(" ") : QStringLiteral("&nbsp;");
            poViditelnem = false;
        } else {
            s += HtmlText(QString(c));
            poViditelnem = true;
        }
    }
    return s;
}

// Opening and closing tag strings that DivTextu wraps around an element's text.
struct TZnacky {
    QString otevrit;
    QString zavrit;
};

TZnacky Znacky(const TPismoRozvrhu& p, int zarovnani) {
    TZnacky z;
    if (p.bold)
        z.otevrit += QStringLiteral("<b>");
    if (p.underline)
        z.otevrit += QStringLiteral("<u>");
    if (p.italic)
        z.otevrit += QStringLiteral("<i>");
    if (p.strikeOut)
        z.otevrit += QStringLiteral("<strike>");
    // Alignment 1 is right and 2 is centre; any other value adds no paragraph tag.
    if (zarovnani == 1)
        z.otevrit += QStringLiteral("<p align=\"right\">");
    else if (zarovnani == 2)
        z.otevrit += QStringLiteral("<p align=\"center\">");
    // Every opened tag is closed, in reverse.
    if (zarovnani == 1 || zarovnani == 2)
        z.zavrit += QStringLiteral("</p>");
    if (p.strikeOut)
        z.zavrit += QStringLiteral("</strike>");
    if (p.italic)
        z.zavrit += QStringLiteral("</i>");
    if (p.underline)
        z.zavrit += QStringLiteral("</u>");
    if (p.bold)
        z.zavrit += QStringLiteral("</b>");
    return z;
}

QString DivTextu(const TKolbraReportElement& e, const TPismoRozvrhu& p, int top, int left,
                 int width, int height, int flags, const QString& text) {
    // The STYLE attribute is closed after the colour, and then come the opening tags, the text and
    // the closing tags; the text is inserted as given, so callers pass it already escaped.
    QString s = QStringLiteral("<DIV STYLE=\"") + Obdelnik(top, left, width, height).mid(1);
    s += OkrajeTextu(flags);
    // The spacing is CharPitch minus size * 11 / 16 in integer arithmetic: pitch 12 at size 10
    // gives 12 - 110 / 16 = 12 - 6 = 6px.
    if (e.CharPitch > 0)
        s += QStringLiteral(" letter-spacing: %1px;").arg(e.CharPitch - e.Font.Size * 11 / 16);
    const TZnacky z = Znacky(p, e.EffectiveAlignment());
    s += QStringLiteral(" font: %1pt %2; color: %3\">%4")
             .arg(e.Font.Size)
             .arg(HtmlText(p.name), Barva(p.color), z.otevrit);
    s += text + z.zavrit + QStringLiteral("</DIV>\n");
    return s;
}

// The element drawn alone into a bitmap of its rectangle (bar codes at the page metafile's
// resolution, so that their modules stay whole pixels).
QImage BitmapaPrvku(const TVystPrvek& v, TMeric& meric) {
    // m scales both the bitmap and the drawing: a bar code 100 wide gets a 600-pixel-wide bitmap,
    // and any other element one pixel per unit.
    const double m = v.prvek->Kind == pkCarovyKod ? 6.0 : 1.0;
    // Sizes below one pixel are raised to 1, so QImage never gets an empty size.
    QImage obraz(std::max(1, static_cast<int>(v.width * m)),
                 std::max(1, static_cast<int>(v.height * m)), QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter painter(&obraz);
    TQtCanvas canvas(painter, 100);
    // A copy moved to 0,0 draws the element at the bitmap's corner instead of at its page
    // position.
    TVystPrvek kopie = v;
    kopie.x = 0;
    kopie.y = 0;
    KresliPrvek(canvas, meric, kopie, m, m, 0, 0);
    // The painter is ended before the image is returned, so all drawing is finished in it.
    painter.end();
    return obraz;
}

} // namespace

QString HtmlText(const QString& text) {
    // Only the five characters that are special in HTML text and attributes are replaced; all
    // others, control characters included, pass through unchanged.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            s += QStringLiteral("&amp;");
            break;
        case '<':
            s += QStringLiteral("&lt;");
            break;
        case '>':
            s += QStringLiteral("&gt;");
            break;
        case '"':
            s += QStringLiteral("&quot;");
            break;
        case '\'':
            s += QStringLiteral("&#39;");
            break;
        default:
            s += c;
        }
    }
    return s;
}

TSestError ExportHtmlStream(const TSestVystup& vystup, int index, QIODevice& vystupni,
                            const QString& zakladObrazku) {
    // An index outside the page list is reported as a write error, and nothing is written.
    if (index < 0 || index >= vystup.PocetStran())
        return TSestError::seWriteOutput;
    TMeric meric;
    QString s = QStringLiteral("<HTML> <HEAD> <TITLE> </TITLE>\n"
                               "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                               "charset=utf-8\">\n"
                               "<META NAME=\"Creator\" CONTENT=\"KolbraReportGenerator\">\n"
                               "</HEAD> <BODY BGCOLOR = \"#FFFFFF\"><PRE>\n");
    bool obrazkyOk = true;
    // poradi counts every element of the page, null ones included, and numbers the element's
    // bitmap file, so a picture's file name follows its position in the page's list.
    int poradi = 0;
    for (const TVystPrvek& v : vystup.strany[static_cast<std::size_t>(index)].Prvky()) {
        ++poradi;
        if (v.prvek == nullptr)
            continue;
        const TKolbraReportElement& e = *v.prvek;
        // A field that carries an image is drawn as a picture further below, not as text.
        const bool obrazekPole = e.Kind == pkPolozka && !v.obrazek.isNull();
        if (e.IsTextKind() && !obrazekPole) {
            const TPismoRozvrhu p = PismoPrvku(e);
            // A layout of two or more lines gets one DIV per line, stacked from v.y and drawn
            // without borders.
            if (v.radky && v.radky->Count() > 1) {
                int y = v.y;
                // Only the lines from prvniRadek (at least 0) to posledniRadek that exist in the
                // layout are written.
                for (int r = std::max(0, v.prvniRadek);
                     r <= v.posledniRadek && r < v.radky->Count(); ++r) {
                    const TRadek& l = v.radky->radky[static_cast<std::size_t>(r)];
                    // Heights round up to whole units: a line height of 2.5 units gives 3.
                    const int vyska = (l.height + kJednotka - 1) / kJednotka;
                    s +=
                        DivTextu(e, p, y, v.x, v.width, vyska, 0, TextRadku(l.znaky.left(l.count)));
                    y += vyska;
                }
                // If any of the low four flag bits is set, one empty DIV over the whole rectangle
                // draws the borders, so they frame the block rather than each line.
                if (e.Flags & 0x0F) {
                    s += QStringLiteral("<DIV STYLE=\"") +
                         Obdelnik(v.y, v.x, v.width, v.height).mid(1) + OkrajeTextu(e.Flags) +
                         QStringLiteral(" font: 0pt\"></DIV>\n");
                }
            } else {
                QString text = v.text;
                // A one-line layout replaces the element's text with its laid-out line.
                if (v.radky && v.radky->Count() == 1)
                    text = v.radky->radky[0].znaky.left(v.radky->radky[0].count);
                // The text is cut to the element's width before escaping, because the width is
                // measured on the raw characters.
                s += DivTextu(e, p, v.y, v.x, v.width, v.height, e.Flags,
                              HtmlText(Zkratit(text, p, v.width, meric)));
            }
            continue;
        }
        switch (e.Kind) {
        case pkUsecka:
            s += QStringLiteral("<DIV STYLE=\"font: 0pt;") + Obdelnik(v.y, v.x, v.width, v.height) +
                 OkrajeCary(e, false) + QStringLiteral("\"></DIV>\n");
            break;
        case pkRamecek:
        case pkZaoblenyRamecek:
        case pkElipsa: {
            // A clear brush (style 1) lets the page show through.
            const QString pozadi =
                e.Param == 1 ? QStringLiteral("transparent") : Barva(e.FillColor);
            // Rounded frames and ellipses get the same rectangular DIV; borders go on every side
            // only when the pen has a width.
            s += QStringLiteral("<DIV STYLE=\"font: 0pt; background-color: %1;").arg(pozadi) +
                 Obdelnik(v.y, v.x, v.width, v.height) +
                 (e.PenWidth() > 0 ? OkrajeCary(e, true) : QString()) +
                 QStringLiteral("\"></DIV>\n");
            break;
        }
        case pkPolozka:
        case pkObrazek:
        case pkKresliciPlocha:
        case pkCarovyKod: {
            // Pictures and drawing areas with neither a field image nor a picture are skipped; bar
            // codes are always rendered.
            if (e.Kind != pkCarovyKod && v.obrazek.isNull() && e.Picture.isNull())
                break;
            const QString soubor = JmenoStrany(zakladObrazku, poradi, QStringLiteral(".bmp"));
            // A bitmap that can't be saved drops the element from the page and marks the export as
            // failed, but the remaining elements are still written.
            if (!UlozBitmapu(BitmapaPrvku(v, meric), soubor)) {
                obrazkyOk = false;
                break;
            }
            // IMG SRC holds the bare file name, so the bitmaps must sit in the same directory as
            // the HTML page; only fields get text borders around the picture.
            s += QStringLiteral("<DIV STYLE=\"font: 0pt;") + Obdelnik(v.y, v.x, v.width, v.height) +
                 (e.Kind == pkPolozka ? OkrajeTextu(e.Flags) : QString()) +
                 QStringLiteral("\"><IMG SRC=\"%1\" ALT=\"\" WIDTH=\"%2\" HEIGHT=\"%3\"></DIV>\n")
                     .arg(HtmlText(QFileInfo(soubor).fileName()))
                     .arg(v.width)
                     .arg(v.height);
            break;
        }
        default:
            break;
        }
    }
    s += QStringLiteral("</PRE></BODY> </HTML>\n");
    const QByteArray bajty = s.toUtf8();
    // A short write or any failed bitmap gives seWriteOutput, even though the page text has been
    // written by then.
    if (vystupni.write(bajty) != bajty.size() || !obrazkyOk)
        return TSestError::seWriteOutput;
    return TSestError::seOK;
}

TSestError ExportHtmlFile(const TSestVystup& vystup, int index, const QString& soubor) {
    if (index < 0 || index >= vystup.PocetStran())
        return TSestError::seWriteOutput;
    // The extension and its dot are chopped: 'out/page.html' gives 'out/page', and the bitmaps are
    // named from 'out/page_.bmp'.
    QString zaklad = soubor;
    const QString pripona = QFileInfo(soubor).suffix();
    if (!pripona.isEmpty())
        zaklad.chop(pripona.size() + 1);
    return ZapisSoubor(soubor, [&](QIODevice& f) {
        return ExportHtmlStream(vystup, index, f, zaklad + QStringLiteral("_.bmp"));
    });
}

TSestError ExportHtml(const TSestVystup& vystup, const QString& soubor,
                      const TNastaveniExportu& nastaveni) {
    return ExportPoStrankach(
        vystup, soubor, nastaveni, QStringLiteral(".html"), [&](int strana, const QString& jmeno) {
            return ZapisSoubor(jmeno, [&](QIODevice& f) {
                return ExportHtmlStream(vystup, strana, f,
                                        JmenoStrany(soubor, strana + 1, QStringLiteral("_.bmp")));
            });
        });
}

} // namespace arvelo::report::writers
