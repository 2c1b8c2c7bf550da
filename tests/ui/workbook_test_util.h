/*
 * Helpers for the workbook writer tests. A data module fake answers tables and properties from two
 * maps. CistSesit opens a written package and gathers the first sheet's cells, with shared strings
 * resolved. It also gathers row attributes, merges, row breaks, defined names, and the raw
 * workbook and styles parts into one struct. CsvLibreOffice converts workbooks to CSV with a
 * headless soffice so tests can see computed values. ZapsatSoubor writes a small file.
 */
#pragma once

#include "ui/mem_table.h"
#include "ui/workbook_writer.h"
#include "ui/xlsx_package.h"
#include "ui/xlsx_xml.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>
#include <map>

namespace arvelo::test {
using ui::TDatovyModul;
using ui::TMemTable;

// A data module over tables and texts given by name.
class TModulTestu final : public TDatovyModul {
public:
    // Pointers are stored, not owned; the tables must outlive the module.
    std::map<QString, TMemTable*> sady;
    std::map<QString, QString> vlastnosti;
    // An unknown name yields nullptr rather than an error.
    TMemTable* DatovaSada(const QString& n) const override {
        const auto it = sady.find(n);
        return it == sady.end() ? nullptr : it->second;
    }
    // An unknown property yields nullopt, so a present but empty value stays distinguishable.
    std::optional<QString> Vlastnost(const QString& n) const override {
        const auto it = vlastnosti.find(n);
        return it == vlastnosti.end() ? std::nullopt : std::optional<QString>(it->second);
    }
};

// One cell of a written sheet, as stored.
struct TBunkaVystupu {
    // Empty for a plain number, because a missing attribute reads as an empty value.
    QString typ;     // t attribute
    QString hodnota; // <v>, shared strings resolved to their text
    QString vzorec;
    // 0 when the cell has no s attribute.
    int styl = 0;
};

// What the tests look at in a written workbook (its first sheet).
struct TPrectenySesit {
    std::map<QString, TBunkaVystupu> bunky; // "C12" -> cell
    // Each row's attributes other than r, as space-separated name=value pairs, e.g. "ht=15.5
    // customHeight=1".
    std::map<int, QString> atributyRadku;   // row -> attributes but r
    QStringList slouceni;
    QList<int> zlomy; // brk ids
    std::map<QString, QString> jmena;
    QString rozmer;
    QByteArray styly;
    QByteArray sesit;

    // A missing cell reads as an empty string, the same as an empty value.
    QString text(const char* adresa) const {
        const auto it = bunky.find(QString::fromLatin1(adresa));
        return it == bunky.end() ? QString() : it->second.hodnota;
    }
    QString vzorec(const char* adresa) const {
        const auto it = bunky.find(QString::fromLatin1(adresa));
        return it == bunky.end() ? QString() : it->second.vzorec;
    }
    QString typ(const char* adresa) const {
        const auto it = bunky.find(QString::fromLatin1(adresa));
        return it == bunky.end() ? QStringLiteral("<none>") : it->second.typ;
    }
};

inline TPrectenySesit CistSesit(const QString& soubor,
                                const QString& list = QStringLiteral("xl/worksheets/sheet1.xml")) {
    using namespace ui::xlsx;
    TCteniBalicku b(soubor);
    TPrectenySesit s;
    QStringList retezce;
    if (b.Obsahuje(QStringLiteral("xl/sharedStrings.xml"))) {
        pugi::xml_document d;
        CistXml(d, b.Cist(QStringLiteral("xl/sharedStrings.xml")), QStringLiteral("sst"));
        // A shared string is its plain t text followed by the t texts of all its rich runs.
        for (pugi::xml_node si : d.document_element().children("si")) {
            QString t = Text(si.child("t").child_value());
            for (pugi::xml_node r : si.children("r")) {
                t += Text(r.child("t").child_value());
            }
            retezce << t;
        }
    }
    pugi::xml_document d;
    CistXml(d, b.Cist(list), list);
    const pugi::xml_node ws = d.document_element();
    s.rozmer = Text(ws.child("dimension").attribute("ref").value());
    for (pugi::xml_node r : ws.child("sheetData").children("row")) {
        QString atr;
        for (pugi::xml_attribute a : r.attributes()) {
            if (std::strcmp(a.name(), "r") != 0) {
                atr += QStringLiteral(" %1=%2").arg(Text(a.name()), Text(a.value()));
            }
        }
        // A row without an r attribute is stored under 0.
        s.atributyRadku[r.attribute("r").as_int()] = atr.trimmed();
        for (pugi::xml_node c : r.children("c")) {
            TBunkaVystupu bunka;
            bunka.typ = Text(c.attribute("t").value());
            bunka.styl = c.attribute("s").as_int();
            bunka.vzorec = Text(c.child("f").child_value());
            bunka.hodnota = Text(c.child("v").child_value());
            if (bunka.typ == QLatin1String("s")) {
                // An index outside the shared string list gives an empty text through
                // QList::value.
                bunka.hodnota = retezce.value(bunka.hodnota.toInt());
            }
            s.bunky[Text(c.attribute("r").value())] = bunka;
        }
    }
    for (pugi::xml_node m : ws.child("mergeCells").children("mergeCell")) {
        s.slouceni << Text(m.attribute("ref").value());
    }
    for (pugi::xml_node z : ws.child("rowBreaks").children("brk")) {
        s.zlomy << z.attribute("id").as_int();
    }
    // Kept raw so tests can search it for attributes as text.
    s.sesit = b.Cist(QStringLiteral("xl/workbook.xml"));
    pugi::xml_document w;
    CistXml(w, s.sesit, QStringLiteral("workbook"));
    for (pugi::xml_node n : w.document_element().child("definedNames").children("definedName")) {
        s.jmena[Text(n.attribute("name").value())] = Text(n.child_value());
    }
    s.styly = b.Cist(QStringLiteral("xl/styles.xml"));
    return s;
}

// The first sheet of each workbook as LibreOffice reads it, converted to CSV
// in one run; empty when LibreOffice is not installed (the caller skips).
inline std::vector<QStringList> CsvLibreOffice(const QStringList& soubory, QString* chyba) {
    // Looks the executable up on PATH; absence is reported through chyba and an empty result.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        *chyba = QStringLiteral("soffice not installed");
        return {};
    }
    QTemporaryDir dir;
    QProcess p;
    p.setProgram(soffice);
    // A user profile inside the temporary directory keeps the run apart from any existing
    // LibreOffice profile; all files go in one run.
    p.setArguments(QStringList{QStringLiteral("-env:UserInstallation=file://") +
                                   dir.filePath(QStringLiteral("profil")),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                               QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1"),
                               QStringLiteral("--outdir"), dir.path()} +
                   soubory);
    p.start();
    // Waits at most five minutes; the result is not checked, and failure shows up as a missing CSV
    // file below.
    p.waitForFinished(300000);
    std::vector<QStringList> out;
    for (const QString& soubor : soubory) {
        // The CSV takes the input's name without its last suffix, in the output directory.
        QFile f(dir.filePath(QFileInfo(soubor).completeBaseName() + QStringLiteral(".csv")));
        if (!f.open(QIODevice::ReadOnly)) {
            *chyba = QStringLiteral("conversion failed: ") +
                     QString::fromLocal8Bit(p.readAllStandardError());
            return {};
        }
        // Lines are split on newline with empty ones dropped, so index 0 is the first non-empty
        // row.
        out.push_back(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts));
    }
    return out;
}

// One-file form; on any failure it returns an empty list and leaves the reason in chyba.
inline QStringList CsvLibreOffice(const QString& soubor, QString* chyba) {
    const std::vector<QStringList> v = CsvLibreOffice(QStringList{soubor}, chyba);
    return v.empty() ? QStringList() : v.front();
}

// The default content "x" serves callers that need only an existing file; a failed open is
// ignored.
inline void ZapsatSoubor(const QString& cesta, const QByteArray& obsah = "x") {
    QFile f(cesta);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(obsah);
    }
}

} // namespace arvelo::test
