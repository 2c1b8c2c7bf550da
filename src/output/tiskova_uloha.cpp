/*
 * Turns a print job number into report components and connects the report engine's dialogs to the
 * program's prompts. VychoziPredloha and DataUlohy map a job to its template name and to the
 * tables held in the main data. TKomponentyTisku wires those tables through bridges into the
 * top-level report and, for job 1 only, into a linked detail. The two adapter classes route the
 * engine's messages, questions, save and input requests, and its progress notice through
 * app::Prompts. The bridges are opened in the constructor, so the tables must already be filled
 * when the components are made.
 */
#include "output/tiskova_uloha.h"

#include "app/main_data.h"
#include "app/prompts.h"

#include <QFileInfo>

namespace arvelo::output {

// Any number outside 1-4, such as 0 or 5, gives an empty name.
QString VychoziPredloha(int uloha) {
    switch (uloha) {
    case 1:
        return QStringLiteral("_VYSLED");
    case 2:
        return QStringLiteral("_POHYBY");
    case 3:
        return QStringLiteral("_SKUPTAB");
    case 4:
        return QStringLiteral("_POROV");
    default:
        return QString();
    }
}

// Fields a job does not use stay null or empty; a job outside 1-4 returns them all that way.
TDataUlohy DataUlohy(app::THlavniData& data, int uloha) {
    TDataUlohy d;
    if (uloha == 1) {
        d.master = &data.mtSkupiny;
        d.detail = &data.mtSestava;
    } else if (uloha == 2) {
        // The movements window fills mtDenik and PohybyText before it offers "Tisk".
        d.master = &data.mtDenik;
        d.text = data.PohybyText;
    } else if (uloha == 3) {
        d.master = &data.mtTabulkaData;
    } else if (uloha == 4) {
        d.master = &data.mtPorovSkupiny;
        d.text = data.PorovnaniText;
    }
    return d;
}

TKomponentyTisku::TKomponentyTisku(app::THlavniData& data, int uloha, const TDataUlohy& d)
    : Detail(Sestava.SharedPageSetup()) {
    const app::TKontextSpusteni& k = data.Kontext;
    Sestava.IniFileName = k.SouborVoleb;
    Detail.IniFileName = k.SouborVoleb;
    Sestava.SetReportDir(k.AdresarFormularu);
    Sestava.ReportDirIgnore = false;
    // Every job gets three parameters. Jobs 2 and 4 add their text as a fourth, so parameter index
    // 3 exists only for those two jobs.
    Sestava.Parametry = {data.NazevAgendy, data.ICOAgendy, data.ObdobiText};
    if (uloha == 2 || uloha == 4)
        Sestava.Parametry << d.text;
    const QLocale locale = data.Formaty().locale();
    // A job with no master table leaves DataSource as the report was constructed.
    if (d.master != nullptr) {
        m_master = std::make_unique<TMemTableBridge>(*d.master, locale);
        // The program's tables are always there: the bridges are open for the dialog's life.
        m_master->Open();
        Sestava.DataSource = m_master.get();
    }
    // The detail is linked only for job 1. For any other job Popis is emptied, even when a detail
    // table was passed.
    if (uloha == 1 && d.detail != nullptr) {
        m_detail = std::make_unique<TMemTableBridge>(*d.detail, locale);
        m_detail->Open();
        Detail.DataSource = m_detail.get();
        Detail.SetMasterSestava(&Sestava);
        Detail.Popis = QStringLiteral("Ucty");
    } else {
        Detail.Popis.clear();
    }
}

TKomponentyTisku::~TKomponentyTisku() {
    // Breaks the detail's link to Sestava before the members are destroyed.
    Detail.SetMasterSestava(nullptr);
}

namespace {
// Any kind other than error or warning is shown as information.
app::MessageKind Druh(report::TSestDialogy::TDruh druh) {
    switch (druh) {
    case report::TSestDialogy::TDruh::Chyba:
        return app::MessageKind::Error;
    case report::TSestDialogy::TDruh::Varovani:
        return app::MessageKind::Warning;
    default:
        return app::MessageKind::Information;
    }
}
} // namespace

void TDialogyVyzev::Zprava(TDruh druh, const QString& caption, const QString& text) {
    // Only an OK button is offered, and the answer is not used.
    m_prompts.message(Druh(druh), text, app::Buttons::Ok, caption);
}

report::TSestDialogy::TOdpoved TDialogyVyzev::Otazka(const QString& caption, const QString& text,
                                                     bool nabidnoutZrusit) {
    const app::Answer a = m_prompts.message(
        app::MessageKind::Confirmation, text,
        nabidnoutZrusit ? app::Buttons::YesNoCancel : app::Buttons::YesNo, caption);
    // Yes maps to Ano. Cancel, which is offered only when asked for, maps to Zrusit. No and any
    // other answer map to Ne.
    if (a == app::Answer::Yes)
        return TOdpoved::Ano;
    return a == app::Answer::Cancel ? TOdpoved::Zrusit : TOdpoved::Ne;
}

QString TDialogyVyzev::UlozitJako(const QString& title, const QString& filter,
                                  const QString& startFile) {
    app::FileRequest r;
    r.title = title;
    r.filter = filter;
    // The start file is split into folder and file name; with no start file both stay at the
    // request's defaults.
    if (!startFile.isEmpty()) {
        r.folder = QFileInfo(startFile).absolutePath();
        r.fileName = QFileInfo(startFile).fileName();
    }
    // A cancelled dialog gives an empty string, and that is what the engine receives.
    return m_prompts.saveFileName(r).value_or(QString());
}

std::optional<QString> TDialogyVyzev::Vstup(const QString& caption, const QString& prompt,
                                            const QString& value) {
    return m_prompts.inputBox(caption, prompt, value);
}

void TInformaceVyzev::Otevri(const QString&, const QString& text, const QString&,
                             bool tlacitkoPovoleno) {
    // Each open resets the interrupt flag and the redraw counter, so a new run starts
    // uninterrupted.
    m_preruseno = false;
    m_preruseniNabidnuto = tlacitkoPovoleno;
    m_krok = 0;
    // The callback only sets the flag; the engine reads it through ZpracujZpravy.
    if (tlacitkoPovoleno)
        m_prompts.showWorking(text, [this] { m_preruseno = true; });
    else
        m_prompts.showWorking(text, {});
}

void TInformaceVyzev::Text(const QString& text) {
    // The notice is redrawn only now and then: a run of a million lines must not spend its
    // time in the window.
    if (++m_krok % 200 != 0)
        return;
    if (m_preruseniNabidnuto)
        m_prompts.showWorking(text, [this] { m_preruseno = true; });
    else
        m_prompts.showWorking(text, {});
}

void TInformaceVyzev::Zavri() {
    m_prompts.hideWorking();
}

bool TInformaceVyzev::ZpracujZpravy() {
    // Pending events are processed first, so a click on the interrupt button is already reflected
    // in the value returned.
    m_prompts.processEvents();
    return m_preruseno;
}

} // namespace arvelo::output
