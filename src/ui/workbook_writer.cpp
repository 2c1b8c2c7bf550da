/*
 * Fills an Excel template package with records from a data module and writes the result as a new
 * package. TPrevod reads the template, finds the workbook part through the package relationships,
 * and from the workbook's relationships finds its sheets, shared strings, styles and calculation
 * chain. Defined names beginning with "__" mark the row ranges that repeat for each record of the
 * data set named after the prefix. Each sheet is written to a temporary file by TListSablony; all
 * sheets share one TSdileneRetezce and one TStylySablony. Then the workbook's defined names are
 * rewritten and a full recalculation on load is forced. The output copies every other part, drops
 * the calculation chain and writes new shared strings.
 */
#include "ui/workbook_writer.h"

#include "io/safe_file.h"
#include "ui/mem_table.h"
#include "ui/xlsx_references.h"
#include "ui/xlsx_sheet.h"
#include "ui/xlsx_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <memory>

namespace arvelo::ui {

namespace {

using namespace xlsx;

// Relationship type identifiers and the shared-strings content type from the package format,
// compared against attribute text to recognise parts.
const char* const kTypList =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char* const kTypRetezce =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
const char* const kTypStyly =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char* const kTypVypocty =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
const char* const kTypDokument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const char* const kObsahRetezce =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";

// The folder of a part ("xl/" for "xl/workbook.xml") and its relationships part.
QString slozkaCasti(const QString& cast) {
    // Example: "xl/workbook.xml" gives "xl/"; a name without a slash gives an empty folder.
    const qsizetype lomitko = cast.lastIndexOf(u'/');
    return lomitko < 0 ? QString() : cast.left(lomitko + 1);
}
QString vztahyCasti(const QString& cast) {
    // Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty part gives
    // "_rels/.rels", the package's own relationships.
    return slozkaCasti(cast) + QStringLiteral("_rels/") + cast.mid(slozkaCasti(cast).size()) +
           QStringLiteral(".rels");
}
QString cilVztahu(const QString& zdroj, const QString& cil) {
    // A leading slash marks a path from the package root, so only the slash is removed.
    if (cil.startsWith(u'/')) {
        return cil.mid(1);
    }
    // Relative targets resolve against the source's folder, and cleanPath collapses "..". Example:
    // source "xl/workbook.xml" with target "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml".
    return QDir::cleanPath(slozkaCasti(zdroj) + cil);
}

bool jeDatovyFormat(int id, const QString& kod) {
    // Built-in format ids in these ranges count as dates without looking at any code.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58)) {
        return true;
    }
    // Otherwise the code is scanned: quoted text and bracketed sections are skipped, and a
    // backslash skips the next character. Any d, m or y outside those makes it a date format. An
    // id with no custom code scans empty text and gives false.
    bool uvozovky = false;
    bool zavorky = false;
    for (qsizetype i = 0; i < kod.size(); ++i) {
        const QChar c = kod[i];
        if (c == u'"') {
            uvozovky = !uvozovky;
        } else if (uvozovky) {
            continue;
        } else if (c == u'[') {
            zavorky = true;
        } else if (c == u']') {
            zavorky = false;
        } else if (zavorky) {
            continue;
        } else if (c == u'\\') {
            ++i;
        } else if (QStringLiteral("dDmMyY").contains(c)) {
            return true;
        }
    }
    return false;
}

// The template's cell styles; copies with the short date format are added
// for date fields placed in cells formatted otherwise.
class TStylySablony final : public TStyly {
public:
    // Custom number formats are indexed by id for jeDatovyFormat. m_xfs keeps the cellXfs node,
    // which DatovyStyl appends to.
    void Nacist(const QByteArray& xml) {
        CistXml(m_dokument, xml, QStringLiteral("styles"));
        const pugi::xml_node koren = m_dokument.document_element();
        if (const pugi::xml_node formaty = Dite(koren, "numFmts")) {
            for (pugi::xml_node f = formaty.first_child(); f; f = f.next_sibling()) {
                m_formaty.insert(f.attribute("numFmtId").as_int(),
                                 Text(f.attribute("formatCode").value()));
            }
        }
        m_xfs = Dite(koren, "cellXfs");
        m_nacteno = true;
    }
    bool Zmeneno() const { return m_zmeneno; }
    QByteArray Xml() const { return Dokument(m_dokument); }

    // Returns the index of a cell style showing a date for the given style index, or the index
    // itself when it already does. Without a loaded styles part or a cellXfs node, the index is
    // returned unchanged.
    int DatovyStyl(int styl) override {
        if (!m_nacteno || !m_xfs) {
            return styl;
        }
        // Each input style is resolved once. Later calls reuse the cached result, so no style is
        // copied twice.
        const auto it = m_datove.constFind(styl);
        if (it != m_datove.constEnd()) {
            return it.value();
        }
        pugi::xml_node xf;
        int i = 0;
        for (pugi::xml_node n = m_xfs.first_child(); n; n = n.next_sibling(), ++i) {
            // A negative index is looked up as the first style. An index past the end leaves xf
            // null, and a bare new xf is appended instead.
            if (i == std::max(0, styl)) {
                xf = n;
                break;
            }
        }
        int vysledek = styl;
        const int id = xf ? xf.attribute("numFmtId").as_int(0) : 0;
        if (!xf || !jeDatovyFormat(id, m_formaty.value(id))) {
            // The copy keeps every attribute of the original except its number format, which
            // becomes id 14 with applyNumberFormat set. Example: with five styles, a non-date
            // style 2 is copied to index 5, count becomes 6, and later calls for 2 return 5.
            pugi::xml_node kopie = xf ? m_xfs.append_copy(xf) : m_xfs.append_child("xf");
            if (!kopie.attribute("numFmtId")) {
                kopie.append_attribute("numFmtId");
            }
            kopie.attribute("numFmtId").set_value(14);
            if (!kopie.attribute("applyNumberFormat")) {
                kopie.append_attribute("applyNumberFormat");
            }
            kopie.attribute("applyNumberFormat").set_value(1);
            int pocet = 0;
            for (pugi::xml_node n = m_xfs.first_child(); n; n = n.next_sibling()) {
                ++pocet;
            }
            if (!m_xfs.attribute("count")) {
                m_xfs.append_attribute("count");
            }
            m_xfs.attribute("count").set_value(pocet);
            vysledek = pocet - 1;
            // Marks the styles part for rewriting; an unchanged one is copied from the template as
            // it is.
            m_zmeneno = true;
        }
        m_datove.insert(styl, vysledek);
        return vysledek;
    }

private:
    pugi::xml_document m_dokument;
    pugi::xml_node m_xfs;
    QHash<int, QString> m_formaty;
    QHash<int, int> m_datove;
    bool m_nacteno = false;
    bool m_zmeneno = false;
};

struct TVztah {
    QString id, typ, cil;
};

// A part without a relationships part has none. External targets are skipped because they are not
// parts of the package. Every other target is returned as a package path.
std::vector<TVztah> cistVztahy(const TCteniBalicku& balicek, const QString& cast) {
    std::vector<TVztah> out;
    const QString rels = vztahyCasti(cast);
    if (!balicek.Obsahuje(rels)) {
        return out;
    }
    pugi::xml_document d;
    CistXml(d, balicek.Cist(rels), rels);
    for (pugi::xml_node r = d.document_element().first_child(); r; r = r.next_sibling()) {
        if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0) {
            continue;
        }
        out.push_back({Text(r.attribute("Id").value()), Text(r.attribute("Type").value()),
                       cilVztahu(cast, Text(r.attribute("Target").value()))});
    }
    return out;
}

class TPrevod {
public:
    // m_modul is held by reference, so the module must outlive the conversion.
    TPrevod(const TDatovyModul& modul, const QString& sablona, const QString& vystup)
        : m_modul(modul), m_sablona(sablona), m_vystup(vystup), m_balicek(sablona) {}

    void Spustit() {
        nacistSesit();
        // QTemporaryDir removes the folder and the sheet files in it when Spustit returns or
        // throws.
        QTemporaryDir docasna;
        if (!docasna.isValid()) {
            throw TChybaSesitu(
                QStringLiteral("Nelze vytvořit dočasnou složku (%1).").arg(docasna.errorString()));
        }
        // Each sheet writes into the same m_retezce and m_styly, so strings and added date styles
        // from all sheets accumulate before either part is written.
        for (std::size_t i = 0; i < m_listy.size(); ++i) {
            const QString soubor = docasna.filePath(QStringLiteral("list%1.xml").arg(i));
            m_listy[i].list->Zapsat(soubor, m_retezce, m_styly);
            m_listy[i].soubor = soubor;
        }
        upravitSesit();
        zapsatBalicek(docasna);
    }

private:
    struct TList {
        QString cast;
        std::unique_ptr<TListSablony> list;
        QString soubor;
    };

    void nacistSesit() {
        // Used when the package relationships name no workbook; if several do, the last one wins.
        QString sesit = QStringLiteral("xl/workbook.xml");
        for (const TVztah& v : cistVztahy(m_balicek, QString())) {
            if (v.typ == QLatin1String(kTypDokument)) {
                sesit = v.cil;
            }
        }
        if (!m_balicek.Obsahuje(sesit)) {
            throw TChybaSesitu(
                QStringLiteral("Soubor %1 není sešit Excelu (chybí %2).").arg(m_sablona, sesit));
        }
        m_castSesitu = sesit;
        CistXml(m_sesit, m_balicek.Cist(sesit), sesit);

        std::map<QString, QString> listyDleId;
        for (const TVztah& v : cistVztahy(m_balicek, sesit)) {
            if (v.typ == QLatin1String(kTypList)) {
                listyDleId[v.id] = v.cil;
            } else if (v.typ == QLatin1String(kTypRetezce)) {
                m_castRetezcu = v.cil;
            } else if (v.typ == QLatin1String(kTypStyly)) {
                m_castStylu = v.cil;
            } else if (v.typ == QLatin1String(kTypVypocty)) {
                m_castVypoctu = v.cil;
            }
        }
        // A template may lack shared strings or styles; those steps are then skipped.
        if (!m_castRetezcu.isEmpty() && m_balicek.Obsahuje(m_castRetezcu)) {
            nacistRetezce(m_balicek.Cist(m_castRetezcu));
        }
        if (!m_castStylu.isEmpty() && m_balicek.Obsahuje(m_castStylu)) {
            m_styly.Nacist(m_balicek.Cist(m_castStylu));
        }

        const pugi::xml_node koren = m_sesit.document_element();
        std::vector<std::pair<QString, QString>> listy; // name, part
        if (const pugi::xml_node sheets = Dite(koren, "sheets")) {
            for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
                QString id;
                // The sheet's relationship id is taken from any attribute named id after a prefix
                // and colon, whatever the prefix is.
                for (pugi::xml_attribute a = s.first_attribute(); a; a = a.next_attribute()) {
                    const char* j = a.name();
                    const char* d = std::strchr(j, ':');
                    if (d && std::strcmp(d + 1, "id") == 0) {
                        id = Text(a.value());
                    }
                }
                // A sheet without a matching relationship gets an empty part and is skipped below.
                const auto it = listyDleId.find(id);
                listy.emplace_back(Text(s.attribute("name").value()),
                                   it != listyDleId.end() ? it->second : QString());
            }
        }

        // The repeated ranges: defined names "__" + data set.
        std::vector<std::vector<TPasmo>> pasma(listy.size());
        if (const pugi::xml_node jmena = Dite(koren, "definedNames")) {
            for (pugi::xml_node n = jmena.first_child(); n; n = n.next_sibling()) {
                const QString nazev = Text(n.attribute("name").value());
                if (!nazev.startsWith(QStringLiteral("__"))) {
                    continue;
                }
                const QString sada = nazev.mid(2);
                TMemTable* tabulka = m_modul.DatovaSada(sada);
                if (!tabulka) {
                    throw TChybaSesitu(
                        QStringLiteral("Šablona opakuje řádky neznámé datové sady %1.").arg(sada));
                }
                // localSheetId sets the sheet by default; a sheet name inside the reference
                // overrides it, compared without regard to case.
                int list = n.attribute("localSheetId").as_int(-1);
                int prvni = 0, posledni = 0;
                int pocet = 0;
                // The reference must be exactly one cell or one range on one sheet, starting at
                // row 1 or later. Example: "__Items" referring to Data!$A$5:$F$6 gives rows 5 to 6
                // on the sheet named Data. A single cell gives a one-row range.
                PrevestOdkazy(Text(n.child_value()), [&](TOdkaz& o) {
                    ++pocet;
                    if (!o.list.isEmpty()) {
                        for (std::size_t i = 0; i < listy.size(); ++i) {
                            if (listy[i].first.compare(o.nazevListu(), Qt::CaseInsensitive) == 0) {
                                list = int(i);
                            }
                        }
                    }
                    prvni = o.radek1;
                    posledni = o.druh == TOdkaz::Druh::Bunka ? o.radek1 : o.radek2;
                });
                if (pocet != 1 || prvni < 1 || posledni < prvni || list < 0 ||
                    list >= int(listy.size())) {
                    throw TChybaSesitu(
                        QStringLiteral("Oblast %1 šablony neoznačuje řádky jednoho listu.")
                            .arg(nazev));
                }
                // Ranges are kept per sheet index, and each sheet's own list is moved into its
                // TListSablony below.
                pasma[std::size_t(list)].push_back({nazev, prvni, posledni, tabulka});
            }
        }
        for (std::size_t i = 0; i < listy.size(); ++i) {
            if (listy[i].second.isEmpty() || !m_balicek.Obsahuje(listy[i].second)) {
                continue; // a chart sheet or a missing part: copied as it is
            }
            TList l;
            l.cast = listy[i].second;
            l.list = std::make_unique<TListSablony>(listy[i].first, m_balicek.Cist(l.cast),
                                                    m_sablonaRetezce, std::move(pasma[i]), m_modul);
            m_listy.push_back(std::move(l));
        }
    }

    // Entries keep their template order, so the string indexes in template cells still point at
    // them. Plain text is joined from t children and from the t of each run. An entry with runs
    // also keeps its whole XML so the formatting can be written again.
    void nacistRetezce(const QByteArray& xml) {
        pugi::xml_document d;
        CistXml(d, xml, m_castRetezcu);
        for (pugi::xml_node si = d.document_element().first_child(); si; si = si.next_sibling()) {
            if (std::strcmp(MistniJmeno(si), "si") != 0) {
                continue;
            }
            TRetezecSablony r;
            bool bohaty = false;
            for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
                const char* j = MistniJmeno(c);
                if (std::strcmp(j, "t") == 0) {
                    r.text += Text(c.child_value());
                } else if (std::strcmp(j, "r") == 0) {
                    r.text += Text(Dite(c, "t").child_value());
                    bohaty = true;
                }
            }
            if (bohaty) {
                QByteArray polozka;
                PridatUzel(polozka, si);
                r.bohatyXml = polozka;
            }
            m_sablonaRetezce.push_back(std::move(r));
        }
    }

    TListSablony* listDleNazvu(const QString& nazev) const {
        for (const TList& l : m_listy) {
            if (l.list->Nazev().compare(nazev, Qt::CaseInsensitive) == 0) {
                return l.list.get();
            }
        }
        return nullptr;
    }

    // Defined names follow the rows; the ranges' own names go; formulas are
    // recalculated when the workbook opens, since none carries a result.
    void upravitSesit() {
        pugi::xml_node koren = m_sesit.document_element();
        std::vector<QString> nazvyListu;
        if (const pugi::xml_node sheets = Dite(koren, "sheets")) {
            for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
                nazvyListu.push_back(Text(s.attribute("name").value()));
            }
        }
        if (pugi::xml_node jmena = Dite(koren, "definedNames")) {
            // The next sibling is saved before a node may be removed, so the walk continues past
            // removed names.
            for (pugi::xml_node n = jmena.first_child(); n;) {
                const pugi::xml_node dalsi = n.next_sibling();
                const QString nazev = Text(n.attribute("name").value());
                if (nazev.startsWith(QStringLiteral("__"))) {
                    jmena.remove_child(n);
                    n = dalsi;
                    continue;
                }
                // References without a sheet resolve against the name's local sheet; a
                // workbook-wide name has no default sheet.
                const int mistni = n.attribute("localSheetId").as_int(-1);
                const QString vychozi = mistni >= 0 && mistni < int(nazvyListu.size())
                                            ? nazvyListu[std::size_t(mistni)]
                                            : QString();
                const QString hodnota = PrevestOdkazy(Text(n.child_value()), [&](TOdkaz& o) {
                    if (TListSablony* l =
                            listDleNazvu(o.list.isEmpty() ? vychozi : o.nazevListu())) {
                        // The sheet prefix is cleared while the sheet converts the reference and
                        // then restored, so the rewritten name keeps its original sheet text.
                        const QString list = o.list;
                        o.list.clear();
                        l->PrevestOdkaz(o);
                        o.list = list;
                    }
                });
                n.text().set(hodnota.toUtf8().constData());
                n = dalsi;
            }
            // A definedNames element left empty is removed altogether.
            if (!jmena.first_child()) {
                koren.remove_child(jmena);
            }
        }
        pugi::xml_node calc = Dite(koren, "calcPr");
        if (!calc) {
            // calcPr goes after definedNames if present, otherwise after the first of
            // externalReferences, functionGroups and sheets that exists. The loop keeps the first
            // one found.
            pugi::xml_node po = Dite(koren, "definedNames");
            for (const char* j : {"externalReferences", "functionGroups", "sheets"}) {
                if (!po) {
                    po = Dite(koren, j);
                }
            }
            // The root's namespace prefix is reused. Example: root "x:workbook" gives "x:calcPr",
            // and an unprefixed root gives "calcPr".
            const std::string jmeno =
                std::string(koren.name())
                    .substr(0, std::string(koren.name()).size() - std::strlen(MistniJmeno(koren))) +
                "calcPr";
            calc = po ? koren.insert_child_after(jmeno.c_str(), po)
                      : koren.append_child(jmeno.c_str());
        }
        if (!calc.attribute("fullCalcOnLoad")) {
            calc.append_attribute("fullCalcOnLoad");
        }
        calc.attribute("fullCalcOnLoad").set_value("1");
    }

    // Removes the calculation chain's content-type entry and adds one for the shared strings when
    // the template had none. PartName values lose their leading slash before comparison.
    QByteArray upravitTypy(const QByteArray& xml, const QString& castRetezcu) const {
        pugi::xml_document d;
        CistXml(d, xml, QStringLiteral("[Content_Types].xml"));
        pugi::xml_node koren = d.document_element();
        bool maRetezce = false;
        for (pugi::xml_node n = koren.first_child(); n;) {
            const pugi::xml_node dalsi = n.next_sibling();
            const QString cast = Text(n.attribute("PartName").value()).mid(1);
            if (!m_castVypoctu.isEmpty() && cast == m_castVypoctu) {
                koren.remove_child(n);
            } else if (cast == castRetezcu) {
                maRetezce = true;
            }
            n = dalsi;
        }
        if (!maRetezce) {
            pugi::xml_node o = koren.append_child("Override");
            o.append_attribute("PartName").set_value(('/' + castRetezcu).toUtf8().constData());
            o.append_attribute("ContentType").set_value(kObsahRetezce);
        }
        return Dokument(d);
    }

    // Removes the calculation-chain relationship. When the template had no shared strings, it adds
    // one with a fixed id and a target relative to the workbook's folder, which matches the path
    // zapsatBalicek writes.
    QByteArray upravitVztahy(const QByteArray& xml) const {
        pugi::xml_document d;
        CistXml(d, xml, vztahyCasti(m_castSesitu));
        pugi::xml_node koren = d.document_element();
        bool maRetezce = false;
        for (pugi::xml_node n = koren.first_child(); n;) {
            const pugi::xml_node dalsi = n.next_sibling();
            const QString typ = Text(n.attribute("Type").value());
            if (typ == QLatin1String(kTypVypocty)) {
                koren.remove_child(n);
            } else if (typ == QLatin1String(kTypRetezce)) {
                maRetezce = true;
            }
            n = dalsi;
        }
        if (!maRetezce) {
            pugi::xml_node r = koren.append_child("Relationship");
            r.append_attribute("Id").set_value("rIdArveloSst");
            r.append_attribute("Type").set_value(kTypRetezce);
            r.append_attribute("Target").set_value("sharedStrings.xml");
        }
        return Dokument(d);
    }

    void zapsatBalicek(const QTemporaryDir& docasna) {
        io::SafeFile vystup(m_vystup);
        QString chyba;
        if (!vystup.open(&chyba)) {
            throw TChybaSesitu(chyba);
        }
        // When vystup reports direct writing, the package is built in the temporary folder and
        // copied through vystup's device afterwards. Otherwise it is built at vystup's temporary
        // path.
        const QString cil = vystup.isDirect() ? docasna.filePath(QStringLiteral("sesit.xlsx"))
                                              : vystup.temporaryPath();
        {
            TZapisBalicku balicek(cil);
            const QString castRetezcu =
                m_castRetezcu.isEmpty()
                    ? slozkaCasti(m_castSesitu) + QStringLiteral("sharedStrings.xml")
                    : m_castRetezcu;
            const QString typy = QStringLiteral("[Content_Types].xml");
            balicek.Pridat(typy, upravitTypy(m_balicek.Cist(typy), castRetezcu));
            const QString vztahySesitu = vztahyCasti(m_castSesitu);
            bool maVztahy = false;
            // Every template part is copied except the content types (already added), the old
            // shared strings (written last), folder entries and the calculation chain. Sheets come
            // from their temporary files, the workbook from the edited document, and styles from
            // TStylySablony only when copies were added.
            for (const QString& nazev : m_balicek.Nazvy()) {
                if (nazev == typy || nazev == castRetezcu || nazev.endsWith(u'/') ||
                    (!m_castVypoctu.isEmpty() && nazev == m_castVypoctu)) {
                    continue;
                }
                if (const TList* l = listDleCasti(nazev)) {
                    balicek.PridatSoubor(nazev, l->soubor);
                } else if (nazev == m_castSesitu) {
                    balicek.Pridat(nazev, Dokument(m_sesit));
                } else if (nazev == vztahySesitu) {
                    balicek.Pridat(nazev, upravitVztahy(m_balicek.Cist(nazev)));
                    maVztahy = true;
                } else if (nazev == m_castStylu && m_styly.Zmeneno()) {
                    balicek.Pridat(nazev, m_styly.Xml());
                } else {
                    balicek.Pridat(nazev, m_balicek.Cist(nazev));
                }
            }
            // A workbook without its own relationships part is rejected after the walk, since the
            // sheets and shared strings could not be linked.
            if (!maVztahy) {
                throw TChybaSesitu(
                    QStringLiteral("Sešit %1 nemá část %2.").arg(m_sablona, vztahySesitu));
            }
            // Written last, after every sheet has added its strings.
            balicek.Pridat(castRetezcu, m_retezce.Xml());
            balicek.Zavrit();
        }
        if (vystup.isDirect()) {
            QFile hotovy(cil);
            if (!hotovy.open(QIODevice::ReadOnly)) {
                throw TChybaSesitu(hotovy.errorString());
            }
            while (!hotovy.atEnd()) {
                // The finished package is copied in blocks of 1 << 20 bytes, one MiB at a time.
                const QByteArray blok = hotovy.read(1 << 20);
                if (blok.isEmpty() || vystup.device()->write(blok) != blok.size()) {
                    break;
                }
            }
        }
        if (!vystup.commit(&chyba)) {
            throw TChybaSesitu(chyba);
        }
    }

    const TList* listDleCasti(const QString& cast) const {
        for (const TList& l : m_listy) {
            if (l.cast == cast) {
                return &l;
            }
        }
        return nullptr;
    }

    const TDatovyModul& m_modul;
    QString m_sablona;
    QString m_vystup;
    TCteniBalicku m_balicek;
    pugi::xml_document m_sesit;
    QString m_castSesitu;
    QString m_castRetezcu;
    QString m_castStylu;
    QString m_castVypoctu;
    std::vector<TRetezecSablony> m_sablonaRetezce;
    TStylySablony m_styly;
    TSdileneRetezce m_retezce;
    std::vector<TList> m_listy;
};

} // namespace

void TSablonovySesit::Spustit() {
    // Checks that the template names an existing file and that an output path is given, then runs
    // one conversion, which throws on any failure.
    if (m_sablona.isEmpty() || !QFileInfo(m_sablona).isFile()) {
        throw TChybaPrevodu(QStringLiteral("Šablona %1 neexistuje.").arg(m_sablona));
    }
    if (m_vystup.isEmpty()) {
        throw TChybaPrevodu(QStringLiteral("Není zadán výstupní soubor."));
    }
    TPrevod(m_modul, m_sablona, m_vystup).Spustit();
}

} // namespace arvelo::ui
