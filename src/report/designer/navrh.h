#pragma once

#include "report/designer/historie.h"
#include "report/designer/nastaveni_editoru.h"
#include "report/designer/zapis_stavu.h"
#include "report/expr/user_functions.h"

#include <QRect>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace arvelo::report {

class TSestava;
class TSestavaTyp;
class TKolbraReportElement;

// An element by its section (index into Oddily) and its place in that section.
struct TOdkazPrvku {
    int oddil = -1;
    int prvek = -1;
    auto operator<=>(const TOdkazPrvku&) const = default;
};

// The designer's grid. The character grid's steps are the true character cells (a pitch of
// 12 per inch is 8.333333 units), so positions are computed in real numbers.
struct TRastr {
    bool znakovy = false;
    double krokX = 8.0;
    double krokY = 8.0;
    bool zobrazit = true;
    bool zarovnat = true;

    // A position on the nearest grid line, in whole units.
    static int Zaokrouhli(double hodnota, double krok);
    int NaRastrX(int x) const { return Zaokrouhli(x, krokX); }
    int NaRastrY(int y) const { return Zaokrouhli(y, krokY); }
};

// Character width of a pitch code (0: 10, 1: 12, 2: 17 per inch). The 17 per inch step is
// 6.0 units, the value the template format and every stored template use.
double KrokZnaku(int kodRozteci);
// Line height of a line-spacing code.
double KrokRadku(int kodRadkovani);

// Where a drag on the focused element started: a resize handle or anywhere else (move).
enum class TUchop : int {
    Posun = 0,
    VlevoNahore = 1,
    Nahore = 2,
    VpravoNahore = 3,
    Vlevo = 4,
    Vpravo = 5,
    VlevoDole = 6,
    Dole = 7,
    VpravoDole = 8,
};

// Tool codes of the palettes.
inline constexpr int kNastrojVyber = 0;
inline constexpr int kNastrojPolozka = 2000;
inline constexpr int kNastrojPopisPolozky = 4000;
inline constexpr int kNastrojParametr = 6000;
inline constexpr int kNastrojPromenna = 8000;
inline constexpr int kNastrojRadekVeSkupine = 8005;
inline constexpr int kNastrojCisloSkupiny = 8006;
inline constexpr int kNastrojFunkce = 10000;
inline constexpr int kNastrojDetail = 12000;

// The template designer without its window: the report being edited, the selection, the tool,
// the grid, the undo history and every editing command. The window only shows this state and
// calls the commands; each command changes the report's definition and records one snapshot.
//
// The definition edited is the report's own: the report holds the parse of the snapshot shown,
// so that fields, functions and details resolve as they do in a run. Closing without saving
// gives the report back the template it had when last saved.
class TNavrhSestavy {
public:
    TNavrhSestavy(TSestava& sestava, const TNastaveniEditoru& nastaveni);
    // The designer of a detail opened inside its master's designer. The detail's lines live in
    // the master's file, so saving hands them back to the master's designer (which records them
    // when this one closes), and preview and print run the master with the detail as edited.
    // The detail has no page header and footer; the window leaves them out.
    TNavrhSestavy(TSestavaTyp& detail, TNavrhSestavy& vnejsi);

    // Starts on the report's current template lines: snapshot 0, the grid, the capacity.
    void Otevri();

    TSestavaTyp& Sestava() { return s_; }
    const TSestavaTyp& Sestava() const { return s_; }
    bool JeDetail() const { return vnejsi_ != nullptr; }
    // The template file: the master's for a detail.
    QString CestaPredlohy() const;
    // "Oprava předlohy tiskové sestavy - <Popis> (<template path>)"
    QString Titulek() const;

    // --- settings and grid --------------------------------------------------------------------
    const TNastaveniEditoru& Nastaveni() const { return nastaveni_; }
    // Applies new editor settings: grid, undo capacity.
    void NastavNastaveni(const TNastaveniEditoru& nastaveni);
    const TRastr& Rastr() const { return rastr_; }
    void NastavRastr(const TRastr& rastr) { rastr_ = rastr; }

    // Starts anew on the lines given ("Nová předloha...", the wizard): the history holds only
    // them; zmeneno says whether that counts as a change.
    void NovaPredloha(const TPredloha& radky, bool zmeneno);
    int PocetPrvku() const;

    // --- history ------------------------------------------------------------------------------
    const TListVariant& Historie() const { return historie_; }
    bool Zpet();
    bool Znovu();
    bool Zmeneno() const { return zmeneno_; }
    // Writes the current definition into a new history entry with the change's label.
    void Zaznamenej(TZmena zmena);
    // The lines of the definition as it stands (what a save would write).
    TPredloha AktualniPredloha() const;

    // --- sections and elements ----------------------------------------------------------------
    int PocetOddilu() const;
    // Width of every section: the printable width.
    int SirkaOddilu() const;
    int VyskaOddilu(int oddil) const;
    TKolbraReportElement* Prvek(const TOdkazPrvku& odkaz);
    const TKolbraReportElement* Prvek(const TOdkazPrvku& odkaz) const;
    static QRect Obdelnik(const TKolbraReportElement& e);

    // --- selection ----------------------------------------------------------------------------
    std::optional<TOdkazPrvku> Zamereny() const { return zamereny_; }
    const std::set<TOdkazPrvku>& Vybrane() const { return vybrane_; }
    // The focused element and the members of the multi-selection, in section order.
    std::vector<TOdkazPrvku> Cile() const;
    bool VyberVice() const { return Cile().size() > 1; }
    // A plain press: the element becomes the only one selected.
    void Zamer(const TOdkazPrvku& odkaz);
    // Ctrl+press: the element joins or leaves the multi-selection.
    void PrepniVyber(const TOdkazPrvku& odkaz);
    void ZrusVyber();
    // A press on a member of the multi-selection: it becomes the focused one, the rest stay.
    void ZamerVeVyberu(const TOdkazPrvku& odkaz);
    // Rubber band over a section (rectangle in 1/100 in): every element overlapping it is
    // added, or with Ctrl its membership toggled.
    void VyberObdelnikem(int oddil, const QRect& obdelnik, bool prepnout);

    // --- tools and inserting ------------------------------------------------------------------
    int Nastroj() const { return nastroj_; }
    // A tool code of the palettes; for 8005 and 8006 the group the variable counts in.
    void NastavNastroj(int kod, int skupina = 0);
    bool NastrojPovolen(int kod, int skupina = 0) const;
    // The record a click at (x, y) of a section would insert with the current tool (x and y
    // already on the grid); empty when the tool inserts nothing there.
    QString RadekNovehoPrvku(int oddil, int x, int y) const;
    // Inserts an element with the current tool; Ctrl keeps the tool.
    bool VlozPrvek(int oddil, int x, int y, bool ctrl = false);

    // --- deleting -----------------------------------------------------------------------------
    // The focused element, or every selected one of a multi-selection, after the confirmation
    // the settings ask for.
    bool Smaz();

    // --- moving and resizing ------------------------------------------------------------------
    // Starts a drag of the focused element (a multi-selection always moves).
    void ZacniTah(TUchop uchop);
    // Offsets from the press point in 1/100 in; the grid, clamping and PosunMimo apply.
    void Tah(int dx, int dy);
    // Ends the drag; "posun prvku" when something moved.
    bool DokonciTah();
    bool TahBezi() const { return !tah_.empty(); }
    // Ctrl+arrow (by 1) and Ctrl+Shift+arrow (by one grid step).
    bool PosunKlavesou(int smerX, int smerY, bool poKrokuRastru);
    // Shift+arrow: width or height by 1, never below 3 and never beyond the section.
    bool ZmenVelikostKlavesou(int smerX, int smerY);
    // Applies typed position edits ("L:", "H:", "Š:", "V:") to the focused element or to every
    // selected one; a value left empty (nothing) is not changed.
    bool NastavPolohu(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                      std::optional<int> height);
    // Changes a property of the focused element (or every selected one) and records it.
    bool ZmenPrvky(TZmena zmena, const std::function<void(TKolbraReportElement&)>& zmen);

    // A property panel's change: to the focused element and every selected one that patri
    // accepts, recorded under zmena; false when none is accepted.
    bool NastavPrvky(const std::function<bool(const TKolbraReportElement&)>& patri,
                     const std::function<void(TKolbraReportElement&)>& zmen,
                     TZmena zmena = TZmena::NastaveniPrvku);

    // Changes the report as a whole (the report settings) and records it.
    void ZmenSestavu(TZmena zmena, const std::function<void(TSestavaTyp&)>& zmen);

    // --- details ------------------------------------------------------------------------------
    // After detail index's own designer closed: when the detail's lines differ from puvodni
    // (the lines it had when opened), they are taken as they are written and recorded as
    // "změna detailu".
    bool PrevzmiDetail(int index, const TPredloha& puvodni);

    // --- grid ---------------------------------------------------------------------------------
    bool VyrovnejVse();
    bool VyrovnejVybrane();

    // --- section height -----------------------------------------------------------------------
    // Height after dragging the caption strip: snapped first, then held at 14 or more.
    int VyskaPoTahu(int puvodni, int posun) const;
    bool NastavVyskuOddilu(int oddil, int vyska);

    // --- user functions -----------------------------------------------------------------------
    // A new function numbered count + 1, for the function dialog.
    TRadekFunkce NovaFunkce() const;
    bool PridejFunkci(const TRadekFunkce& funkce);
    // The dialog's answer (nothing when cancelled); recorded whatever the answer.
    void OpravFunkci(int index, const std::optional<TRadekFunkce>& funkce);
    // Functions are referred to by position, so only the last one may go.
    bool LzeZrusitFunkci(int index) const;
    bool ZrusFunkci(int index);

    // --- records ------------------------------------------------------------------------------
    // Steps the report's data so that elements show the values of a record; the functions are
    // computed for that record alone. The report is the expression context all the while, so
    // the references of the function dialog's check read the record shown too.
    TStepResult Krok(TStepDir smer);
    // On opening: the first record, unless the report prints one record only.
    void PrvniZaznamPriOtevreni();
    bool ZaznamZobrazen() const { return zaznam_; }
    // First and prior are offered until the beginning is reached, next and last until the end.
    bool LzeKZacatku() const { return zaznam_ && (krok_ & srBeginning) == 0; }
    bool LzeKKonci() const { return zaznam_ && (krok_ & srEnd) == 0; }
    // The value an element shows for the record: fields, parameters and functions; nothing for
    // other kinds or without a record.
    std::optional<QString> Hodnota(const TKolbraReportElement& e) const;

    // --- clipboard ----------------------------------------------------------------------------
    // The clipboard text of the focused element and the selected ones of its section; empty
    // without a focused element.
    QString Kopiruj() const;
    bool Vystrihni(QString* text);
    // Takes clipboard text and enters paste mode; false when the text is not the designer's.
    bool NastavUschovu(const QString& text);
    bool RezimVkladani() const { return vkladani_; }
    void ZrusRezimVkladani() { vkladani_ = false; }
    bool VlozZUschovy(int oddil, int x, int y);

    // --- runs -------------------------------------------------------------------------------
    // Runs the report (preview, print) on the template as it stands in the designer instead
    // of the file; the report's loading is held to those lines for the run.
    TSestError SpustNaAktualniPredloze(const std::function<TSestError()>& beh);

    // --- saving and closing -------------------------------------------------------------------
    bool Uloz();
    bool UlozJako();
    // Asks about unsaved changes; true when the designer may close.
    bool MuzeZavrit();
    // The designer closes: the report keeps the template last saved (or as it was opened).
    void Zavri();

private:
    bool UlozPres(bool jako);
    // A run on the lines as they stand; a detail's block with the lines given.
    TSestError Spust(const std::function<TSestError()>& beh,
                     const QHash<QString, QStringList>& textDetailu);
    void ZaznamenejSnimek(TZmena zmena, const TPredloha& snimek);
    void Obnov(const TPredloha& snimek);
    QRect Omez(QRect r, const QRect& start, TUchop uchop, int vyskaOddilu) const;

    TSestavaTyp& s_;
    TSestava* hlavni_ = nullptr;      // the top-level report: its file, saving, runs
    TNavrhSestavy* vnejsi_ = nullptr; // a detail's: the master's designer
    TNastaveniEditoru nastaveni_;
    TRastr rastr_;
    TListVariant historie_;
    TZakladPredlohy zaklad_;
    TPredloha ulozena_; // the template as last saved or opened
    bool zmeneno_ = false;

    std::optional<TOdkazPrvku> zamereny_;
    std::set<TOdkazPrvku> vybrane_;
    int nastroj_ = kNastrojVyber;
    int skupinaNastroje_ = 0;

    struct TTazeny {
        TOdkazPrvku odkaz;
        QRect start;
    };
    std::vector<TTazeny> tah_;
    TUchop uchop_ = TUchop::Posun;

    QStringList uschova_;
    bool vkladani_ = false;

    bool zaznam_ = false;
    TStepResult krok_ = srBeginning | srEnd;
};

} // namespace arvelo::report
