/*
 * Parses the host's command line into named parameters, derives the program's folders from them
 * and runs the start-up sequence. SpustitModul joins the arguments, splits them with
 * NacistParametry and fills the start-up context with NaplnitKontext. It then checks the
 * accounting year, creates the settings and temp folders, copies the installation, and calls
 * VytvoritPristupPrava, SazbyDPH.Nacist and NacistVolby. TNoveSlozky records each folder it
 * creates and removes them in its destructor; the successful path ends with potvrdit. Each failure
 * hides the working notice before its message.
 */
#include "app/startup.h"

#include "app/agenda.h"
#include "app/install_copy.h"
#include "app/locale_format.h"
#include "app/main_data.h"
#include "app/options.h"
#include "app/prompts.h"
#include "host/host_paths.h"
#include "rights/scramble.h"

#include <QDir>
#include <QFileInfo>

namespace arvelo::app {

// Each argument is followed by one space, so the result ends in a space; an empty list gives an
// empty string.
QString SpojitArgumenty(const QStringList& arguments) {
    QString s;
    for (const QString& a : arguments) {
        s += a + u' ';
    }
    return s;
}

// Markers have the form ?NAME=value?NAME. For "?MAIN=x?MAIN ?AKTROK=y?AKTROK" the marker is
// "?MAIN", the value is the text up to the next "?MAIN" (matched case-insensitively), and the scan
// resumes after it, giving MAIN=x and then AKTROK=y.
std::vector<TParametr> NacistParametry(const QString& commandLine) {
    std::vector<TParametr> result;
    QString s = commandLine;
    while (!s.isEmpty()) {
        const qsizetype a = s.indexOf(u'?');
        const qsizetype e = s.indexOf(u'=');
        // Stops at the first piece that has no ?…= pair or no closing marker; the parameters
        // already read are kept.
        if (a < 0 || e < 0 || e < a) {
            break;
        }
        const QString marker = s.mid(a, e - a);
        const QString rest = s.mid(e + 1);
        const qsizetype end = rest.indexOf(marker, 0, Qt::CaseInsensitive);
        if (end < 0) {
            break;
        }
        // Names are stored upper-cased without the '?'.
        result.push_back({marker.mid(1).toUpper(), rest.left(end)});
        s = rest.mid(end + marker.size());
    }
    return result;
}

// After host::paths::normalize, the path must end in a ROK* folder inside an AGENDA* folder, both
// matched case-insensitively. For "/d/AGENDA.001/ROK.003/" mode 2 gives "/d/AGENDA.001/" and any
// other mode gives the agenda's parent "/d/"; any other shape gives an empty string.
QString AdresarZRoku(const QString& path, int mode) {
    QString p = host::paths::normalize(path.trimmed());
    // Trailing slashes are dropped, but a lone "/" is kept.
    while (p.size() > 1 && p.endsWith(u'/')) {
        p.chop(1);
    }
    qsizetype slash = p.lastIndexOf(u'/');
    // With slash at -1, mid looks at the whole path; a bare name is then rejected by the slash
    // test.
    if (!p.mid(slash + 1).startsWith(QStringLiteral("ROK"), Qt::CaseInsensitive) || slash < 0) {
        return {};
    }
    p = p.left(slash);
    slash = p.lastIndexOf(u'/');
    if (!p.mid(slash + 1).startsWith(QStringLiteral("AGENDA"), Qt::CaseInsensitive)) {
        return {};
    }
    if (mode == 2) {
        return p + u'/';
    }
    if (slash < 0) {
        return {}; // a relative agenda folder has no known parent
    }
    return p.left(slash) + u'/';
}

QString NahraditZnaky(const QString& text, QChar replacement) {
    static constexpr char16_t kZakazane[] = u"\"*/:<>?\\|";
    // Each character listed in kZakazane is replaced, so the text can serve as a file name: "a:b"
    // with '_' gives "a_b".
    QString t = text;
    for (QChar& c : t) {
        for (const char16_t z : kZakazane) {
            // z != 0 skips the array's terminating null, which the range loop also visits.
            if (z != 0 && c == QChar(z)) {
                c = replacement;
            }
        }
    }
    return t;
}

// NaplnitKontext reads the values by index in this order (MAIN, AKTROK, MVERZE, AKTDATUMM,
// AKTHESLO, AKTCFGNAME). The second string is the template reported when a parameter is missing.
const std::vector<TPozadovanyParametr>& PozadovaneParametry() {
    static const std::vector<TPozadovanyParametr> kList = {
        {QStringLiteral("MAIN"), QStringLiteral("?MAIN=<Main>?MAIN")},
        {QStringLiteral("AKTROK"), QStringLiteral("?AKTROK=<AktRok>?AKTROK")},
        {QStringLiteral("MVERZE"), QStringLiteral("?MVERZE=<MVERZE>?MVERZE")},
        {QStringLiteral("AKTDATUMM"), QStringLiteral("?AKTDATUMM=<AktDatumM>?AKTDATUMM")},
        {QStringLiteral("AKTHESLO"), QStringLiteral("?AKTHESLO=<AKTHESLO>?AKTHESLO")},
        {QStringLiteral("AKTCFGNAME"), QStringLiteral("?AKTCFGNAME=<AKTCFGNAME>?AKTCFGNAME")},
    };
    return kList;
}

QString TextChybejicihoParametru(const QString& sablona) {
    return QStringLiteral("Doplněk byl spuštěn s neúplným parametrem - pravděpodobně ho "
                          "spouštíte jako samostatný program, nikoliv jako zásuvný modul Money "
                          "přímo z plochy.\r\rChybějící parametr: ") +
           sablona + QStringLiteral("\r\r") + QStringLiteral("Chcete zobrazit nápovědu?");
}

void HlasitChybejiciParametr(Prompts& prompts, const QString& adresarProgramu,
                             const QString& sablona) {
    // Yes opens the help page in the program folder; No, which is also the console's answer, just
    // returns.
    if (prompts.message(MessageKind::Error, TextChybejicihoParametru(sablona), Buttons::YesNo) ==
        Answer::Yes) {
        prompts.openDocument(adresarProgramu + QStringLiteral("insmon.html"));
    }
}

namespace {
const TParametr* najit(const std::vector<TParametr>& parametry, const QString& nazev) {
    for (const TParametr& p : parametry) {
        if (p.Nazev.compare(nazev, Qt::CaseInsensitive) == 0) {
            return &p;
        }
    }
    return nullptr;
}
} // namespace

// Returns the template of the first missing required parameter, leaving k untouched, or an empty
// string once every field below is set.
QString NaplnitKontext(const std::vector<TParametr>& parametry, TKontextSpusteni& k,
                       const SystemFormats& formaty) {
    const auto& pozadovane = PozadovaneParametry();
    std::vector<QString> hodnoty;
    for (const TPozadovanyParametr& p : pozadovane) {
        const TParametr* nalezeny = najit(parametry, p.nazev);
        if (!nalezeny) {
            return p.sablona;
        }
        hodnoty.push_back(nalezeny->Hodnota);
    }
    k.AdresarHlavni = host::paths::folder(hodnoty[0].trimmed());
    k.AdresarRoku = host::paths::folder(hodnoty[1].trimmed());
    k.AdresarAgendy = AdresarZRoku(k.AdresarRoku, 2);
    k.AdresarDat = AdresarZRoku(k.AdresarRoku, 1);
    k.VerzeMoney = hodnoty[2];
    // A date that does not parse in the system format falls back to today.
    k.DatumMoney = formaty.parseDate(hodnoty[3]);
    if (!k.DatumMoney.isValid()) {
        k.DatumMoney = QDate::currentDate();
    }
    k.HesloUzivatele = hodnoty[4];
    // The name becomes the options file name, so forbidden characters turn into '_', and a blank
    // name becomes "Default".
    k.NazevKonfigurace = NahraditZnaky(hodnoty[5], u'_');
    if (k.NazevKonfigurace.trimmed().isEmpty()) {
        k.NazevKonfigurace = QStringLiteral("Default");
    }

    // The agenda folder's extension without the dot: AGENDA.001 gives "001".
    QString agenda = k.AdresarAgendy;
    // chop drops the trailing slash; an empty agenda folder stays empty, so PriponaAgendy ends up
    // empty as well.
    agenda.chop(1);
    agenda = agenda.mid(agenda.lastIndexOf(u'/') + 1);
    const qsizetype dot = agenda.lastIndexOf(u'.');
    k.PriponaAgendy = dot >= 0 ? agenda.mid(dot + 1) : QString();

    // All derived folders sit under AdresarDat; when it is empty they are relative paths, and
    // SpustitModul refuses those before creating anything.
    k.AdresarUzivatele = k.AdresarDat + QStringLiteral("Nvk/Arvelo/");
    k.AdresarNastaveni = k.AdresarUzivatele + QStringLiteral("Setting/");
    k.AdresarFormularu = k.AdresarUzivatele + QStringLiteral("PrintFrm/");
    k.AdresarTemp = k.AdresarUzivatele + QStringLiteral("Temp/");
    k.SouborVoleb = k.AdresarNastaveni + k.NazevKonfigurace + QStringLiteral(".ini");
    return {};
}

// --- folders ------------------------------------------------------------

TNoveSlozky::~TNoveSlozky() {
    // Removes every folder still recorded.
    vratit();
}

bool TNoveSlozky::vytvorit(const QString& folder) {
    const QString target = QDir::cleanPath(host::paths::resolve(host::paths::folder(folder)));
    // An empty target means the path did not resolve, so nothing is created.
    if (target.isEmpty()) {
        return false;
    }
    // Walk down from the first missing component, creating one level at a
    // time, so that exactly the new levels are known.
    QStringList missing;
    QString p = target;
    // Collects the missing levels, outermost first; slash <= 0 stops at a root or at a name
    // without a parent.
    while (!p.isEmpty() && !QFileInfo::exists(p)) {
        missing.prepend(p);
        const qsizetype slash = p.lastIndexOf(u'/');
        if (slash <= 0) {
            break;
        }
        p = p.left(slash);
    }
    for (const QString& level : missing) {
        // Stops at the first mkdir failure; the levels made before it stay recorded for vratit,
        // and the isDir check below reports whether the target exists.
        if (!QDir().mkdir(level)) {
            break;
        }
        m_created << level;
    }
    return QFileInfo(target).isDir();
}

void TNoveSlozky::prevzit(TNoveSlozky& other) {
    // Takes over the other object's folders, so they are removed with this object's and no longer
    // by the other.
    m_created << other.m_created;
    other.m_created.clear();
}

void TNoveSlozky::vratit() {
    // Innermost first, and only what is still empty: another start running at the same time
    // may already be using a folder this one created. rmdir refuses a folder with anything in
    // it, atomically.
    for (auto it = m_created.crbegin(); it != m_created.crend(); ++it) {
        // A failed rmdir is ignored, which leaves a non-empty folder in place.
        QDir().rmdir(*it);
    }
    m_created.clear();
}

// --- the start-up sequence ------------------------------------------------

namespace {
// Hides the working notice before a failure's message, so that the message is
// never behind the notice, and reports the failure.
bool selhani(THlavniData& data, const QString& text, MessageKind kind = MessageKind::Error) {
    // Always returns false, so a caller can return its result directly.
    data.SkrytPracuji();
    data.Vyzvy().message(kind, text);
    return false;
}
} // namespace

// Returns true only when every step succeeded; on false the working notice is already hidden.
bool SpustitModul(THlavniData& data, const QStringList& arguments, const QString& adresarProgramu) {
    TKontextSpusteni& k = data.Kontext;
    k.AdresarProgramu = host::paths::folder(adresarProgramu);
    k.SouborNapovedy = k.AdresarProgramu + QStringLiteral("insmon.html");

    data.KlicPrav = rights::KlicPrav();

    data.Zaneprazdneno = true;

    // The table is emptied first and then holds every parsed parameter, including ones that are
    // not required.
    data.mtParametry.emptyTable();
    const std::vector<TParametr> parametry = NacistParametry(SpojitArgumenty(arguments));
    for (const TParametr& p : parametry) {
        data.mtParametry.appendRecord({host::Variant(p.Nazev), host::Variant(p.Hodnota)});
    }
    const QString chybi = NaplnitKontext(parametry, k, data.Formaty());
    if (!chybi.isEmpty()) {
        data.SkrytPracuji();
        HlasitChybejiciParametr(data.Vyzvy(), k.AdresarProgramu, chybi);
        return false;
    }

    // The year folder is checked before anything is created for it.
    if (k.AdresarDat.isEmpty()) {
        return selhani(data, QStringLiteral("Parametr AKTROK (%1) neoznačuje složku účetního roku "
                                            "(…/AGENDA.nnn/ROK.nnn/).")
                                 .arg(k.AdresarRoku));
    }
    if (const auto chyba = OveritRok(k.AdresarRoku, data.Formaty())) {
        return selhani(data, *chyba);
    }

    // Everything created from here on is removed again when start-up fails.
    TNoveSlozky slozky;
    // The settings folder, which lies inside the user folder, and then the temp folder are
    // created; the first failure returns, and the destructor of slozky removes what was made.
    for (const QString& slozka : {k.AdresarNastaveni, k.AdresarTemp}) {
        // Without a data root the folders would land relative to wherever the
        // program happens to run; that is refused like an uncreatable folder.
        if (k.AdresarDat.isEmpty() || !slozky.vytvorit(slozka)) {
            return selhani(data, QStringLiteral("Nelze vytvořit adresář ") + slozka);
        }
    }

    // The copy is handed slozky along with the three folders.
    if (const auto chyba =
            KopirovatInstalaci(k.AdresarProgramu, k.AdresarUzivatele, k.AdresarDat, &slozky)) {
        return selhani(data, *chyba);
    }

    data.VytvoritPristupPrava();
    data.SazbyDPH.Nacist(k.AdresarAgendy);

    // A failed option load returns false without a message from this function.
    if (!NacistVolby(data)) {
        data.SkrytPracuji();
        return false;
    }

    data.SkrytPracuji();

    if (!JePodvojne(k.AdresarRoku, data.Formaty())) {
        // Returning here, before potvrdit, leaves the folders recorded, so the destructor of
        // slozky removes them.
        return selhani(data,
                       QStringLiteral("Litujeme, ale tento doplněk je možné spustit pouze v "
                                      "agendě, která je vedena v podvojném účetnictví."),
                       MessageKind::Warning);
    }
    // Reached only when every earlier step succeeded; it is the last call before slozky is
    // destroyed.
    slozky.potvrdit();
    return true;
}

} // namespace arvelo::app
