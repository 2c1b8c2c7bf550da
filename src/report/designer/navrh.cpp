/*
 * Implements the editing model behind the report template designer: it holds one report definition
 * (s_), a snapshot history of its template lines, a selection made of a focused element plus a set
 * of others, the current insert tool and the grid. Every edit changes s_ directly and then goes
 * through Zaznamenej, which writes the definition back to lines through zaklad_, stores them as a
 * new history step and marks the template changed. Undo, redo and runs put lines back into s_ and
 * rebuild zaklad_ and the selection from them. A designer either owns a main report (hlavni_) or
 * edits a detail inside an outer designer (vnejsi_), and runs and saves of a detail go through
 * that outer designer. Otevri seeds the saved lines, the history and zaklad_ from the report's
 * current template.
 */
#include "report/designer/navrh.h"

#include "report/model/palette.h"
#include "report/template/predloha_cteni.h"
#include "report/template/predloha_zapis.h"
#include "report/template/sestava.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace arvelo::report {

namespace {

// Smallest width or height an element keeps when dragged, resized by key, set by value or snapped
// by Vyrovnej.
constexpr int kMinRozmer = 3;
// Lowest section height VyskaPoTahu returns.
constexpr int kMinVyskaOddilu = 14;
// First line of clipboard text: Kopiruj writes it and NastavUschovu rejects any text not starting
// with it.
const QString kZnackaUschovy = QStringLiteral("KolbraEditor");
const QString kPotvrzeni = QStringLiteral("Potvrzení");

} // namespace

// Rounds to the nearest multiple of krok, so for example 40 on a step of 33.33 gives round(1.2) =
// 1, then 33.33, then 33; a step of zero or less falls back to plain rounding.
int TRastr::Zaokrouhli(double hodnota, double krok) {
    if (krok <= 0.0)
        return static_cast<int>(std::lround(hodnota));
    return static_cast<int>(std::lround(std::round(hodnota / krok) * krok));
}

// Horizontal cell of a character grid by pitch code: 0 gives 10, 2 gives 6, and any other code
// gives 100/12, about 8.33.
double KrokZnaku(int kodRozteci) {
    switch (kodRozteci) {
    case 0:
        return 10.0;
    case 2:
        return 6.0;
    default:
        return 100.0 / 12.0;
    }
}

// Vertical cell of a character grid by line-spacing code: 1 gives 25, 2 gives 33.33, and any other
// code gives 100/6, about 16.67.
double KrokRadku(int kodRadkovani) {
    switch (kodRadkovani) {
    case 1:
        return 25.0;
    case 2:
        return 100.0 / 3.0;
    default:
        return 100.0 / 6.0;
    }
}

// Designer of a main report: only hlavni_ is set here, which CestaPredlohy,
// SpustNaAktualniPredloze and UlozPres use to tell it from a detail.
TNavrhSestavy::TNavrhSestavy(TSestava& sestava, const TNastaveniEditoru& nastaveni)
    : s_(sestava), hlavni_(&sestava), nastaveni_(nastaveni), historie_(nastaveni.PocetUndo) {}

// Designer of a detail opened from an outer designer; it copies the outer settings, and with
// hlavni_ not set here, runs go through the outer designer and "save as" is refused.
TNavrhSestavy::TNavrhSestavy(TSestavaTyp& detail, TNavrhSestavy& vnejsi)
    : s_(detail), vnejsi_(&vnejsi), nastaveni_(vnejsi.nastaveni_),
      historie_(vnejsi.nastaveni_.PocetUndo) {}

QString TNavrhSestavy::CestaPredlohy() const {
    // A detail has no path of its own: the call climbs through outer designers until one holds the
    // main report.
    return hlavni_ != nullptr ? hlavni_->TemplatePath() : vnejsi_->CestaPredlohy();
}

// The current lines become both the saved state that Zavri returns to and the first history
// snapshot; the selection, tool and pending paste are reset and the grid is taken again from the
// settings and the template.
void TNavrhSestavy::Otevri() {
    const TPredloha radky = s_.Predloha();
    ulozena_ = radky;
    historie_.Zacni(radky);
    historie_.NastavKapacitu(nastaveni_.PocetUndo);
    zaklad_ = TZakladPredlohy(radky, s_);
    zmeneno_ = false;
    ZrusVyber();
    nastroj_ = kNastrojVyber;
    vkladani_ = false;
    NastavNastaveni(nastaveni_);
}

QString TNavrhSestavy::Titulek() const {
    return QStringLiteral("Oprava předlohy tiskové sestavy - %1 (%2)")
        .arg(s_.Popis, CestaPredlohy());
}

void TNavrhSestavy::NastavNastaveni(const TNastaveniEditoru& nastaveni) {
    nastaveni_ = nastaveni;
    historie_.NastavKapacitu(nastaveni_.PocetUndo);
    // A character grid is the template's: its steps are the cells of its pitch and line
    // spacing. Otherwise the steps are the editor's own; showing and snapping are the editor's.
    rastr_.znakovy = s_.IsCharacterGrid();
    if (rastr_.znakovy) {
        rastr_.krokX = KrokZnaku(s_.Mrizka.roztec);
        rastr_.krokY = KrokRadku(s_.Mrizka.radkovani);
    } else {
        // A step below 1 in the editor settings is raised to 1, so snapping never divides by zero.
        rastr_.krokX = std::max(1, nastaveni_.RastrX);
        rastr_.krokY = std::max(1, nastaveni_.RastrY);
    }
    rastr_.zobrazit = nastaveni_.RastrZobrazovat;
    rastr_.zarovnat = nastaveni_.RastrZarovnavat;
}

// Replaces the template and restarts the history from it, so undo cannot reach back past this
// point; the changed flag can only be set here, never cleared.
void TNavrhSestavy::NovaPredloha(const TPredloha& radky, bool zmeneno) {
    s_.SetPredloha(radky);
    historie_.Zacni(radky);
    zaklad_ = TZakladPredlohy(radky, s_);
    ZrusVyber();
    tah_.clear();
    nastroj_ = kNastrojVyber;
    vkladani_ = false;
    zmeneno_ = zmeneno_ || zmeneno;
}

int TNavrhSestavy::PocetPrvku() const {
    int pocet = 0;
    // Sums the elements of all sections.
    for (int i = 0; i < PocetOddilu(); ++i)
        pocet += s_.Oddily()[i].ElementCount();
    return pocet;
}

// --- history ------------------------------------------------------------------------------------

TPredloha TNavrhSestavy::AktualniPredloha() const {
    // The lines the designer would save now, written from the definition through zaklad_.
    return zaklad_.Zapis(s_);
}

// Records the definition as it stands after an edit has already been applied to s_.
void TNavrhSestavy::Zaznamenej(TZmena zmena) {
    ZaznamenejSnimek(zmena, zaklad_.Zapis(s_));
}

// Adds a history step labelled by the change, stores the lines as its snapshot, and rebuilds
// zaklad_ from them so later writes start from the recorded lines; s_ itself is not reloaded here.
void TNavrhSestavy::ZaznamenejSnimek(TZmena zmena, const TPredloha& snimek) {
    historie_.Zaznamenej(PopisZmeny(zmena));
    historie_.AktualniSnimek() = snimek;
    zaklad_ = TZakladPredlohy(snimek, s_);
    zmeneno_ = true;
}

// Element references may not exist in the reloaded definition, so the selection and any drag in
// progress are dropped.
void TNavrhSestavy::Obnov(const TPredloha& snimek) {
    s_.SetPredloha(snimek);
    zaklad_ = TZakladPredlohy(snimek, s_);
    ZrusVyber();
    tah_.clear();
}

bool TNavrhSestavy::Zpet() {
    // False when the history has no earlier step. Any undo or redo marks the template changed,
    // even one that lands on the saved state.
    if (!historie_.Zpet())
        return false;
    Obnov(historie_.AktualniSnimek());
    zmeneno_ = true;
    return true;
}

bool TNavrhSestavy::Znovu() {
    if (!historie_.Znovu())
        return false;
    Obnov(historie_.AktualniSnimek());
    zmeneno_ = true;
    return true;
}

// --- sections and elements ---------------------------------------------------------------------

int TNavrhSestavy::PocetOddilu() const {
    return s_.Oddily().Count();
}

int TNavrhSestavy::SirkaOddilu() const {
    // Sections are as wide as the page's printable width.
    return s_.PageSetup().TisknutelnaSirka();
}

int TNavrhSestavy::VyskaOddilu(int oddil) const {
    // Out of range sections report height 0.
    if (oddil < 0 || oddil >= PocetOddilu())
        return 0;
    return s_.Oddily()[oddil].Height;
}

// Any reference outside the sections or elements yields null; Cile relies on this to drop stale
// references.
TKolbraReportElement* TNavrhSestavy::Prvek(const TOdkazPrvku& o) {
    if (o.oddil < 0 || o.oddil >= PocetOddilu())
        return nullptr;
    TOddilSestavy& oddil = s_.Oddily()[o.oddil];
    if (o.prvek < 0 || o.prvek >= oddil.ElementCount())
        return nullptr;
    return &oddil.Element(o.prvek);
}

const TKolbraReportElement* TNavrhSestavy::Prvek(const TOdkazPrvku& o) const {
    return const_cast<TNavrhSestavy*>(this)->Prvek(o);
}

QRect TNavrhSestavy::Obdelnik(const TKolbraReportElement& e) {
    return QRect(e.Left, e.Top, e.Width, e.Height);
}

// --- selection -----------------------------------------------------------------------------------

std::vector<TOdkazPrvku> TNavrhSestavy::Cile() const {
    // Joins the focused element to the multi-selection and keeps only valid references, in the
    // set's order; a focused element that is also selected appears once.
    std::set<TOdkazPrvku> vse = vybrane_;
    if (zamereny_)
        vse.insert(*zamereny_);
    std::vector<TOdkazPrvku> out;
    for (const TOdkazPrvku& o : vse)
        if (Prvek(o) != nullptr)
            out.push_back(o);
    return out;
}

// Focuses one element and ends any multi-selection.
void TNavrhSestavy::Zamer(const TOdkazPrvku& odkaz) {
    vybrane_.clear();
    zamereny_ = odkaz;
}

// Toggles an element. Example: with A focused, a toggle of B gives the set {A, B} with B focused;
// a second toggle of B leaves {A}, and the focus moves to A as the first left in set order, or to
// nothing when the set empties.
void TNavrhSestavy::PrepniVyber(const TOdkazPrvku& odkaz) {
    if (vybrane_.count(odkaz) > 0 || zamereny_ == odkaz) {
        vybrane_.erase(odkaz);
        if (zamereny_ == odkaz) {
            if (vybrane_.empty())
                zamereny_.reset();
            else
                zamereny_ = *vybrane_.begin();
        }
        return;
    }
    // The element focused so far joins the multi-selection it now starts.
    if (zamereny_)
        vybrane_.insert(*zamereny_);
    vybrane_.insert(odkaz);
    zamereny_ = odkaz;
}

// The old focus stays selected; the new one is not put in vybrane_, but Cile still includes it
// through zamereny_.
void TNavrhSestavy::ZamerVeVyberu(const TOdkazPrvku& odkaz) {
    if (zamereny_)
        vybrane_.insert(*zamereny_);
    zamereny_ = odkaz;
}

void TNavrhSestavy::ZrusVyber() {
    vybrane_.clear();
    zamereny_.reset();
}

// Selects every element the band touches within one section; an invalid section does nothing. With
// prepnout each touched element is toggled, otherwise added, and without a focus the first
// selected one becomes focused.
void TNavrhSestavy::VyberObdelnikem(int oddil, const QRect& obdelnik, bool prepnout) {
    if (oddil < 0 || oddil >= PocetOddilu())
        return;
    // Normalized so a band dragged up or to the left still works.
    const QRect r = obdelnik.normalized();
    const TOddilSestavy& s = s_.Oddily()[oddil];
    for (int i = 0; i < s.ElementCount(); ++i) {
        // An element of width or height 0 still counts where the band touches it.
        QRect e = Obdelnik(s.Element(i));
        e.setWidth(std::max(1, e.width()));
        e.setHeight(std::max(1, e.height()));
        if (!e.intersects(r))
            continue;
        const TOdkazPrvku o{oddil, i};
        if (prepnout)
            PrepniVyber(o);
        else
            vybrane_.insert(o);
    }
    if (!zamereny_ && !vybrane_.empty())
        zamereny_ = *vybrane_.begin();
}

// --- tools and inserting ---------------------------------------------------------------------

void TNavrhSestavy::NastavNastroj(int kod, int skupina) {
    // Choosing a tool also cancels a pending paste from the clipboard.
    nastroj_ = kod;
    skupinaNastroje_ = skupina;
    vkladani_ = false;
}

namespace {

// The element kind a tool inserts and the source index the new element gets.
struct TDruhNastroje {
    int kind = 0;
    int index = 0;
};

// Maps a tool code to a kind and index: codes 1-8 index the graphic table, the other ranges lie
// between consecutive kNastroj constants and take the offset from their start, and the two group
// tools use variables 5+2g and 6+2g, so group 1 gives 7 and 8. Codes outside every range give
// none.
std::optional<TDruhNastroje> DruhNastroje(int kod, int skupina) {
    static constexpr int kGraficke[] = {pkGrafickyText, pkUsecka,  pkRamecek,   pkZaoblenyRamecek,
                                        pkElipsa,       pkObrazek, pkCarovyKod, pkKresliciPlocha};
    // The table has eight entries, so kod-1 stays within 0-7.
    if (kod >= 1 && kod <= 8) {
        const int kind = kGraficke[kod - 1];
        // Rectangles and the ellipse carry their own kind as the source.
        const bool tvar = kind == pkRamecek || kind == pkZaoblenyRamecek || kind == pkElipsa;
        return TDruhNastroje{kind, tvar ? kind : 0};
    }
    if (kod >= kNastrojPolozka && kod < kNastrojPopisPolozky)
        return TDruhNastroje{pkPolozka, kod - kNastrojPolozka};
    if (kod >= kNastrojPopisPolozky && kod < kNastrojParametr)
        return TDruhNastroje{pkPopisPolozky, kod - kNastrojPopisPolozky};
    if (kod >= kNastrojParametr && kod < kNastrojPromenna)
        return TDruhNastroje{pkParametr, kod - kNastrojParametr};
    if (kod >= kNastrojPromenna && kod < kNastrojRadekVeSkupine)
        return TDruhNastroje{pkPromenna, kod - kNastrojPromenna};
    if (kod == kNastrojRadekVeSkupine)
        return TDruhNastroje{pkPromenna, 5 + 2 * skupina};
    if (kod == kNastrojCisloSkupiny)
        return TDruhNastroje{pkPromenna, 6 + 2 * skupina};
    if (kod >= kNastrojFunkce && kod < kNastrojDetail)
        return TDruhNastroje{pkFunkce, kod - kNastrojFunkce};
    if (kod >= kNastrojDetail && kod < kNastrojDetail + 2000)
        return TDruhNastroje{pkDetail, kod - kNastrojDetail};
    return std::nullopt;
}

} // namespace

// The select tool is always allowed and codes with no kind never are; otherwise the index has to
// exist in the report. Index offsets are never negative because each range starts at its base;
// graphic kinds are always allowed.
bool TNavrhSestavy::NastrojPovolen(int kod, int skupina) const {
    if (kod == kNastrojVyber)
        return true;
    const auto d = DruhNastroje(kod, skupina);
    if (!d)
        return false;
    switch (d->kind) {
    case pkPolozka:
    case pkPopisPolozky:
        return d->index < s_.FieldCount();
    case pkParametr:
        return d->index < s_.Parametry.size();
    case pkPromenna:
        // The group tools are checked by their group number, not by the derived variable index;
        // other variables allow only indices 0-4.
        if (kod == kNastrojRadekVeSkupine || kod == kNastrojCisloSkupiny)
            return skupina >= 0 && skupina < s_.Skupiny().Count();
        return d->index >= 0 && d->index <= 4;
    case pkFunkce:
        return d->index < s_.Funkce().Count();
    case pkDetail:
        return d->index < static_cast<int>(s_.Detaily().size());
    default:
        return true;
    }
}

// Builds a template line for the element the current tool would insert at (x, y): section letter,
// kind, source, position, size, font name, size, colour, style, alignment, flags and script, comma
// separated. It is empty when the section or tool is not valid.
QString TNavrhSestavy::RadekNovehoPrvku(int oddil, int x, int y) const {
    if (oddil < 0 || oddil >= PocetOddilu() || !NastrojPovolen(nastroj_, skupinaNastroje_))
        return QString();
    const auto d = DruhNastroje(nastroj_, skupinaNastroje_);
    if (!d)
        return QString();
    const TNastaveniEditoru& n = nastaveni_;
    const int velikost = n.VelikostPismaBodu();
    int sirka = n.ImplSirka;
    int zarovnani = n.ImplZarovnani;
    QString zdroj = QString::number(d->index);
    switch (d->kind) {
    case pkPolozka:
    case pkPopisPolozky:
        // Field width in characters times three quarters of the font size: width 10 at size 12
        // gives 10*3*12/4 = 90. It is then held between 3 and half the section width.
        sirka = s_.FieldWidth(d->index) * 3 * velikost / 4;
        sirka = std::max(kMinRozmer, std::min(sirka, SirkaOddilu() / 2));
        zarovnani = s_.FieldAlignment(d->index);
        // With SledPodle the element refers to the field by name instead of index.
        if (n.SledPodle)
            zdroj = s_.FieldName(d->index);
        break;
    case pkDetail:
        // A detail always spans the section from its left edge.
        sirka = SirkaOddilu();
        x = 0;
        zarovnani = 0;
        break;
    case pkPromenna:
        // Variables 0 and 1 may be up to five times the default height wide, the others three
        // times. Example: ImplSirka 80, ImplVyska 20 gives 80 for index 0 and 60 for index 2.
        sirka = std::min(n.ImplSirka, n.ImplVyska * (d->index <= 1 ? 5 : 3));
        zarovnani = n.ImplZarovnaniCi;
        break;
    case pkFunkce: {
        const TRadekFunkce* f = s_.Funkce().Get(d->index);
        // A text result takes the default alignment; a function of any other result, or one not
        // found, takes ImplZarovnaniCi.
        zarovnani =
            f != nullptr && f->TypVysledku == kVysledekText ? n.ImplZarovnani : n.ImplZarovnaniCi;
        if (n.SledPodle && f != nullptr)
            zdroj = f->Nazev;
        break;
    }
    case pkObrazek:
        zarovnani = 0;
        break;
    default:
        break;
    }
    // Kinds 7-10 read these positions as pen and fill: a thin solid pen in the default
    // colour on a white fill.
    const bool tvar = d->kind >= pkUsecka && d->kind <= pkElipsa;
    const int velikostPole = tvar ? 1 : velikost;
    const int stylPole = tvar ? 0 : n.ImplStylFontu;
    const int priznaky = tvar ? 15 : 0;
    const int sada = tvar ? 0 : n.ImplSkriptFontu;
    return QString::asprintf("%s,%d,%s,%d,%d,%d,%d,%s,%d,%d,%d,%d,%d,%d",
                             s_.Oddily()[oddil].Letter().toUtf8().constData(), d->kind,
                             zdroj.toUtf8().constData(), x, y, sirka, n.ImplVyska,
                             n.ImplNazevFontu.toUtf8().constData(), velikostPole, n.ImplBarvaFontu,
                             stylPole, zarovnani, priznaky, sada);
}

// The point is snapped first when the grid aligns; the new element is the section's last, gets the
// focus and a history step. Without ctrl the tool returns to select, with it the user can keep
// inserting. Nothing is added or recorded if the line is empty.
bool TNavrhSestavy::VlozPrvek(int oddil, int x, int y, bool ctrl) {
    if (rastr_.zarovnat) {
        x = rastr_.NaRastrX(x);
        y = rastr_.NaRastrY(y);
    }
    const QString radek = RadekNovehoPrvku(oddil, x, y);
    if (radek.isEmpty())
        return false;
    TOddilSestavy& s = s_.Oddily()[oddil];
    PridejPrvekZRadku(s_, s, radek);
    Zamer({oddil, s.ElementCount() - 1});
    Zaznamenej(TZmena::VlozeniPrvku);
    if (!ctrl)
        nastroj_ = kNastrojVyber;
    return true;
}

// --- deleting ----------------------------------------------------------------------------------

namespace {

void OdeberPrvky(TSestavaTyp& s, std::vector<TOdkazPrvku> odkazy) {
    // From the back, so that the places of the others stay valid.
    std::sort(odkazy.begin(), odkazy.end());
    // Example: removing elements 2 and 5 of one section takes 5 first; taking 2 first would shift
    // the other to index 4 and remove the wrong one.
    for (auto it = odkazy.rbegin(); it != odkazy.rend(); ++it)
        s.Oddily()[it->oddil].RemoveElement(it->prvek);
}

} // namespace

// Whether to ask depends on the settings for one or several elements; without a dialog provider a
// required confirmation counts as a refusal and nothing is deleted.
bool TNavrhSestavy::Smaz() {
    const std::vector<TOdkazPrvku> cile = Cile();
    if (cile.empty())
        return false;
    const bool vice = cile.size() > 1;
    if (vice ? nastaveni_.MazaniVice : nastaveni_.MazaniJedne) {
        TSestDialogy* d = s_.PlatneDialogy();
        const QString otazka = vice ? QStringLiteral("Smazat všechny vybrané prvky?")
                                    : QStringLiteral("Smazat vybraný prvek?");
        if (d == nullptr || d->Otazka(kPotvrzeni, otazka, false) != TSestDialogy::TOdpoved::Ano)
            return false;
    }
    OdeberPrvky(s_, cile);
    ZrusVyber();
    Zaznamenej(TZmena::ZruseniPrvku);
    return true;
}

// --- moving and resizing -------------------------------------------------------------------------

void TNavrhSestavy::ZacniTah(TUchop uchop) {
    tah_.clear();
    const std::vector<TOdkazPrvku> cile = Cile();
    // With several targets the grip is forced to a move, so resizing by grip only ever applies to
    // a single element.
    uchop_ = cile.size() > 1 ? TUchop::Posun : uchop;
    for (const TOdkazPrvku& o : cile)
        tah_.push_back({o, Obdelnik(*Prvek(o))});
}

// A move keeps the whole rectangle inside the section unless PosunMimo. A resize moves only the
// edges of its grip (1-3 top, 1/4/6 left, 3/5/8 right, 6-8 bottom), each clamped to the section
// and kept 3 from the start's opposite edge. Example: right grip, start x 10, right edge dragged
// to 5 gives max(5, 13) = 13, width 3.
QRect TNavrhSestavy::Omez(QRect r, const QRect& start, TUchop uchop, int vyska) const {
    const int sirka = SirkaOddilu();
    if (uchop == TUchop::Posun) {
        if (!nastaveni_.PosunMimo) {
            // An element wider than the section gets a negative bound, and the max with 0 puts it
            // at the left edge.
            r.moveLeft(std::max(0, std::min(r.left(), sirka - r.width())));
            r.moveTop(std::max(0, std::min(r.top(), vyska - r.height())));
        }
        return r;
    }
    // Edges as coordinates: left/top inclusive, right/bottom exclusive.
    int l = r.x(), t = r.y(), p = r.x() + r.width(), d = r.y() + r.height();
    const int u = static_cast<int>(uchop);
    const bool levy = u == 1 || u == 4 || u == 6;
    const bool pravy = u == 3 || u == 5 || u == 8;
    const bool horni = u == 1 || u == 2 || u == 3;
    const bool dolni = u == 6 || u == 7 || u == 8;
    const int sp = start.x() + start.width(), sd = start.y() + start.height();
    if (levy)
        l = std::min(std::max(0, l), sp - kMinRozmer);
    if (pravy)
        p = std::max(std::min(p, sirka), start.x() + kMinRozmer);
    if (horni)
        t = std::min(std::max(0, t), sd - kMinRozmer);
    if (dolni)
        d = std::max(std::min(d, vyska), start.y() + kMinRozmer);
    return QRect(l, t, p - l, d - t);
}

// dx and dy are the total offset since ZacniTah and are applied to each start rectangle, not added
// up. Snapping rounds the offset, so elements move by whole steps from where they started: a step
// of 10 and dx 14 moves 10.
void TNavrhSestavy::Tah(int dx, int dy) {
    if (tah_.empty())
        return;
    if (rastr_.zarovnat) {
        dx = TRastr::Zaokrouhli(dx, rastr_.krokX);
        dy = TRastr::Zaokrouhli(dy, rastr_.krokY);
    }
    for (const TTazeny& t : tah_) {
        TKolbraReportElement* e = Prvek(t.odkaz);
        if (e == nullptr)
            continue;
        QRect r = t.start;
        const int u = static_cast<int>(uchop_);
        if (uchop_ == TUchop::Posun) {
            r.translate(dx, dy);
        } else {
            int l = r.x(), top = r.y(), p = r.x() + r.width(), d = r.y() + r.height();
            if (u == 1 || u == 4 || u == 6)
                l += dx;
            if (u == 3 || u == 5 || u == 8)
                p += dx;
            if (u == 1 || u == 2 || u == 3)
                top += dy;
            if (u == 6 || u == 7 || u == 8)
                d += dy;
            r = QRect(l, top, p - l, d - top);
        }
        r = Omez(r, t.start, uchop_, VyskaOddilu(t.odkaz.oddil));
        e->Left = r.x();
        e->Top = r.y();
        e->Width = r.width();
        e->Height = r.height();
    }
}

// Clears the drag in every case and records one history step only if some rectangle ended away
// from its start.
bool TNavrhSestavy::DokonciTah() {
    bool zmena = false;
    for (const TTazeny& t : tah_)
        if (const TKolbraReportElement* e = Prvek(t.odkaz); e != nullptr && Obdelnik(*e) != t.start)
            zmena = true;
    tah_.clear();
    if (zmena)
        Zaznamenej(TZmena::PosunPrvku);
    return zmena;
}

bool TNavrhSestavy::PosunKlavesou(int smerX, int smerY, bool poKrokuRastru) {
    const double kx = poKrokuRastru ? rastr_.krokX : 1.0;
    const double ky = poKrokuRastru ? rastr_.krokY : 1.0;
    bool zmena = false;
    for (const TOdkazPrvku& o : Cile()) {
        TKolbraReportElement* e = Prvek(o);
        // The new position is cut to whole units.
        QRect r(static_cast<int>(e->Left + smerX * kx), static_cast<int>(e->Top + smerY * ky),
                e->Width, e->Height);
        r = Omez(r, Obdelnik(*e), TUchop::Posun, VyskaOddilu(o.oddil));
        if (r != Obdelnik(*e)) {
            e->Left = r.x();
            e->Top = r.y();
            zmena = true;
        }
    }
    if (zmena)
        Zaznamenej(TZmena::PosunPrvku);
    return zmena;
}

// Each axis is handled on its own: a new size below 3 is refused, and growing is refused where it
// would pass the section's right or bottom edge, while shrinking is allowed anywhere.
bool TNavrhSestavy::ZmenVelikostKlavesou(int smerX, int smerY) {
    bool zmena = false;
    for (const TOdkazPrvku& o : Cile()) {
        TKolbraReportElement* e = Prvek(o);
        const int sirka = e->Width + smerX;
        const int vyska = e->Height + smerY;
        if (smerX != 0 && sirka >= kMinRozmer && (smerX < 0 || e->Left + sirka <= SirkaOddilu())) {
            e->Width = sirka;
            zmena = true;
        }
        if (smerY != 0 && vyska >= kMinRozmer &&
            (smerY < 0 || e->Top + vyska <= VyskaOddilu(o.oddil))) {
            e->Height = vyska;
            zmena = true;
        }
    }
    // A key that changed nothing (a width already at 3) leaves no empty step in the history.
    if (zmena)
        Zaznamenej(TZmena::PosunPrvku);
    return zmena;
}

// Gives each given value to every target alike; width and height are raised to at least 3, but the
// position is not clamped to the section.
bool TNavrhSestavy::NastavPolohu(std::optional<int> left, std::optional<int> top,
                                 std::optional<int> width, std::optional<int> height) {
    bool zmena = false;
    for (const TOdkazPrvku& o : Cile()) {
        TKolbraReportElement* e = Prvek(o);
        const QRect pred = Obdelnik(*e);
        if (left)
            e->Left = *left;
        if (top)
            e->Top = *top;
        if (width)
            e->Width = std::max(kMinRozmer, *width);
        if (height)
            e->Height = std::max(kMinRozmer, *height);
        zmena = zmena || Obdelnik(*e) != pred;
    }
    if (zmena)
        Zaznamenej(TZmena::PosunPrvku);
    return zmena;
}

// Records a step whenever there are targets, whether or not the callback changed anything.
bool TNavrhSestavy::ZmenPrvky(TZmena zmena,
                              const std::function<void(TKolbraReportElement&)>& zmen) {
    const std::vector<TOdkazPrvku> cile = Cile();
    if (cile.empty())
        return false;
    for (const TOdkazPrvku& o : cile)
        zmen(*Prvek(o));
    Zaznamenej(zmena);
    return true;
}

// Applies the change only to targets that match; a step is recorded when at least one matched, not
// when a value actually differed.
bool TNavrhSestavy::NastavPrvky(const std::function<bool(const TKolbraReportElement&)>& patri,
                                const std::function<void(TKolbraReportElement&)>& zmen,
                                TZmena zmena) {
    bool zmeneno = false;
    for (const TOdkazPrvku& o : Cile())
        if (TKolbraReportElement* e = Prvek(o); e != nullptr && patri(*e)) {
            zmen(*e);
            zmeneno = true;
        }
    if (zmeneno)
        Zaznamenej(zmena);
    return zmeneno;
}

// Always records a step, whatever the callback did.
void TNavrhSestavy::ZmenSestavu(TZmena zmena, const std::function<void(TSestavaTyp&)>& zmen) {
    zmen(s_);
    Zaznamenej(zmena);
}

// --- grid ----------------------------------------------------------------------------------------

namespace {

// Snaps the left and right edges, and top and bottom, each on its own and derives the size from
// them, at least 3; an element already on the grid is left alone and reported unchanged.
bool Vyrovnej(TKolbraReportElement& e, const TRastr& r) {
    const int l = r.NaRastrX(e.Left);
    const int p = r.NaRastrX(e.Left + e.Width);
    const int t = r.NaRastrY(e.Top);
    const int d = r.NaRastrY(e.Top + e.Height);
    const QRect novy(l, t, std::max(p - l, kMinRozmer), std::max(d - t, kMinRozmer));
    if (novy == TNavrhSestavy::Obdelnik(e))
        return false;
    e.Left = novy.x();
    e.Top = novy.y();
    e.Width = novy.width();
    e.Height = novy.height();
    return true;
}

} // namespace

bool TNavrhSestavy::VyrovnejVse() {
    bool zmena = false;
    for (int i = 0; i < PocetOddilu(); ++i) {
        TOddilSestavy& s = s_.Oddily()[i];
        for (int j = 0; j < s.ElementCount(); ++j)
            zmena = Vyrovnej(s.Element(j), rastr_) || zmena;
    }
    if (zmena)
        Zaznamenej(TZmena::PosunPrvku);
    return zmena;
}

bool TNavrhSestavy::VyrovnejVybrane() {
    bool zmena = false;
    for (const TOdkazPrvku& o : Cile())
        zmena = Vyrovnej(*Prvek(o), rastr_) || zmena;
    if (zmena)
        Zaznamenej(TZmena::PosunPrvku);
    return zmena;
}

// --- section height -----------------------------------------------------------------------------

int TNavrhSestavy::VyskaPoTahu(int puvodni, int posun) const {
    int vyska = puvodni + posun;
    // Snapped first: holding 14 before snapping could give less (0 on a step of 33.3).
    if (rastr_.zarovnat)
        vyska = rastr_.NaRastrY(vyska);
    return std::max(kMinVyskaOddilu, vyska);
}

bool TNavrhSestavy::NastavVyskuOddilu(int oddil, int vyska) {
    // Neither an invalid section nor an unchanged height makes a history step; no minimum height
    // is applied here.
    if (oddil < 0 || oddil >= PocetOddilu() || s_.Oddily()[oddil].Height == vyska)
        return false;
    s_.Oddily()[oddil].Height = vyska;
    Zaznamenej(TZmena::ZmenaVyskyOddilu);
    return true;
}

// --- records -------------------------------------------------------------------------------------

TStepResult TNavrhSestavy::Krok(TStepDir smer) {
    // After the step every function is reset and recomputed, so their values match the new record.
    krok_ = s_.Step(smer);
    // Stepping to the first or last record is at the beginning or end, whatever the data says:
    // a data source reports them only when a step cannot be made.
    if (smer == TStepDir::sdFirst)
        krok_ |= srBeginning;
    if (smer == TStepDir::sdLast)
        krok_ |= srEnd;
    // From now on Hodnota returns values instead of none.
    zaznam_ = true;
    s_.Funkce().RequestReset(-1);
    s_.Funkce().ComputeAll(s_);
    return krok_;
}

void TNavrhSestavy::PrvniZaznamPriOtevreni() {
    // A report that prints only one record is not stepped when it opens.
    if (!s_.TiskJedenZaznam)
        Krok(TStepDir::sdFirst);
}

// None until the first record step. Fields and functions are looked up by name when the element
// has one, otherwise by its index, and an unknown one gives none.
std::optional<QString> TNavrhSestavy::Hodnota(const TKolbraReportElement& e) const {
    if (!zaznam_)
        return std::nullopt;
    switch (e.Kind) {
    case pkPolozka: {
        const int index = e.SourceName().isEmpty() ? e.Source : s_.FieldIndex(e.SourceName());
        if (index < 0 || index >= s_.FieldCount())
            return std::nullopt;
        return s_.FieldText(index);
    }
    case pkParametr:
        return s_.Parameter(e.Source);
    // System variables keep their captions: the date and time of a run, its line and page
    // counters have no value before a run, and the designer makes none.
    case pkFunkce: {
        const int index = e.SourceName().isEmpty() ? e.Source : s_.Funkce().Find(e.SourceName());
        if (s_.Funkce().Get(index) == nullptr)
            return std::nullopt;
        return s_.Funkce().FunctionText(index, s_.Locale());
    }
    default:
        return std::nullopt;
    }
}

// --- user functions -----------------------------------------------------------------------------

TRadekFunkce TNavrhSestavy::NovaFunkce() const {
    TRadekFunkce f;
    // Named after the count: with three functions the new one is "Funkce4", with the name as its
    // description. It is not added to the report here.
    f.Nazev = QStringLiteral("Funkce%1").arg(s_.Funkce().Count() + 1);
    f.Popis = f.Nazev;
    return f;
}

bool TNavrhSestavy::PridejFunkci(const TRadekFunkce& funkce) {
    s_.Funkce().Add() = funkce;
    Zaznamenej(TZmena::PridaniFunkce);
    return true;
}

// The function is replaced only when both the index and the new value are present; the step is
// recorded in either case.
void TNavrhSestavy::OpravFunkci(int index, const std::optional<TRadekFunkce>& funkce) {
    if (TRadekFunkce* f = s_.Funkce().Get(index); f != nullptr && funkce)
        *f = *funkce;
    Zaznamenej(TZmena::OpravaFunkce);
}

bool TNavrhSestavy::LzeZrusitFunkci(int index) const {
    // Only the last function may be deleted: with four, only index 3; with none, -1 fails the
    // index >= 0 test.
    return index >= 0 && index == s_.Funkce().Count() - 1;
}

bool TNavrhSestavy::ZrusFunkci(int index) {
    if (!LzeZrusitFunkci(index))
        return false;
    TSestDialogy* d = s_.PlatneDialogy();
    if (d == nullptr || d->Otazka(kPotvrzeni, QStringLiteral("Smazat vybranou funkci?"), false) !=
                            TSestDialogy::TOdpoved::Ano)
        return false;
    s_.Funkce().Delete(index);
    Zaznamenej(TZmena::ZruseniFunkce);
    return true;
}

// --- clipboard ----------------------------------------------------------------------------------

namespace {

// Only targets in the focused element's section are copied, and nothing without a valid focus.
std::vector<TOdkazPrvku> KopirovanePrvky(const TNavrhSestavy& n) {
    std::vector<TOdkazPrvku> out;
    const auto z = n.Zamereny();
    if (!z || n.Prvek(*z) == nullptr)
        return out;
    for (const TOdkazPrvku& o : n.Cile())
        if (o.oddil == z->oddil)
            out.push_back(o);
    return out;
}

} // namespace

// Lines: the marker, the focused element's Left and Top, its place among the copied elements in
// sorted order, then each element written with "X" as its section letter, joined with CR LF. Empty
// when nothing is copied.
QString TNavrhSestavy::Kopiruj() const {
    const std::vector<TOdkazPrvku> prvky = KopirovanePrvky(*this);
    if (prvky.empty())
        return QString();
    const TKolbraReportElement& z = *Prvek(*zamereny_);
    const auto pozice = std::find(prvky.begin(), prvky.end(), *zamereny_) - prvky.begin();
    QStringList radky{kZnackaUschovy, QString::number(z.Left), QString::number(z.Top),
                      QString::number(pozice)};
    for (const TOdkazPrvku& o : prvky)
        radky.append(ZapisPrvek(*Prvek(o), QStringLiteral("X")));
    return radky.join(QStringLiteral("\r\n"));
}

// Removes exactly the elements Kopiruj wrote; the caller may pass null and only the removal
// happens.
bool TNavrhSestavy::Vystrihni(QString* text) {
    const QString t = Kopiruj();
    if (t.isEmpty())
        return false;
    if (text != nullptr)
        *text = t;
    OdeberPrvky(s_, KopirovanePrvky(*this));
    ZrusVyber();
    Zaznamenej(TZmena::VystrizeniDoUschovy);
    return true;
}

// Trailing empty lines are dropped before the header is checked: the marker and three integers.
// Element lines are not checked until the paste; accepted text arms the next click in
// VlozZUschovy.
bool TNavrhSestavy::NastavUschovu(const QString& text) {
    QStringList radky = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!radky.isEmpty() && radky.last().isEmpty())
        radky.removeLast();
    bool okL = false, okT = false, okP = false;
    if (radky.size() < 4 || radky[0] != kZnackaUschovy)
        return false;
    radky[1].trimmed().toInt(&okL);
    radky[2].trimmed().toInt(&okT);
    radky[3].trimmed().toInt(&okP);
    if (!okL || !okT || !okP)
        return false;
    uschova_ = radky;
    vkladani_ = true;
    nastroj_ = kNastrojVyber;
    return true;
}

bool TNavrhSestavy::VlozZUschovy(int oddil, int x, int y) {
    const bool vkladat = vkladani_;
    // The paste is one-shot: the flag is cleared before any check, so a failed paste also disarms
    // it.
    vkladani_ = false;
    if (!vkladat || oddil < 0 || oddil >= PocetOddilu() || uschova_.size() < 4)
        return false;
    if (rastr_.zarovnat) {
        x = rastr_.NaRastrX(x);
        y = rastr_.NaRastrY(y);
    }
    const int left = uschova_[1].trimmed().toInt();
    const int top = uschova_[2].trimmed().toInt();
    const int pozice = uschova_[3].trimmed().toInt();
    TOddilSestavy& s = s_.Oddily()[oddil];
    const int prvni = s.ElementCount();
    for (int i = 4; i < uschova_.size(); ++i) {
        // Only element records marked as the designer's: anything else is not ours to insert.
        if (PrvniToken(uschova_[i]) != QLatin1String("X"))
            continue;
        // The section letter replaces the one-character "X" the filter above has matched.
        TKolbraReportElement& e = PridejPrvekZRadku(s_, s, s.Letter() + uschova_[i].mid(1));
        // Each element keeps its offset from the copied focus, which lands on the click: stored
        // focus 100,40 clicked at 30,10 moves an element at 120,50 to 50,20.
        e.Left += x - left;
        e.Top += y - top;
    }
    const int pocet = s.ElementCount() - prvni;
    if (pocet == 0)
        return false;
    ZrusVyber();
    // A single pasted element is only focused, without a multi-selection.
    if (pocet > 1)
        for (int i = prvni; i < s.ElementCount(); ++i)
            vybrane_.insert({oddil, i});
    // A stored place outside the pasted range focuses the first pasted element.
    zamereny_ = TOdkazPrvku{oddil, prvni + (pozice >= 0 && pozice < pocet ? pozice : 0)};
    Zaznamenej(TZmena::VlozeniZUschovy);
    return true;
}

// --- runs ---------------------------------------------------------------------------------------

TSestError TNavrhSestavy::SpustNaAktualniPredloze(const std::function<TSestError()>& beh) {
    if (hlavni_ == nullptr) {
        // A detail prints inside its master: the master runs on its lines as they stand in its
        // designer, with this detail's lines as they stand here. The master's designer reads
        // those lines afresh afterwards, the detail with them.
        QHash<QString, QStringList> text;
        const auto& detaily = vnejsi_->s_.Detaily();
        for (std::size_t i = 0; i < detaily.size(); ++i)
            if (detaily[i] == &s_)
                text.insert(QStringLiteral("D%1").arg(i), zaklad_.Zapis(s_));
        const TSestError vysledek = vnejsi_->Spust(beh, text);
        // The run reloaded the definition, so zaklad_ is rebuilt from the lines it now holds and
        // any drag is dropped.
        zaklad_ = TZakladPredlohy(s_.Predloha(), s_);
        tah_.clear();
        return vysledek;
    }
    return Spust(beh, {});
}

// The run sees the current lines, with any given detail's lines replaced, while the report counts
// as stored and has no load handler; both are put back right after beh returns.
TSestError TNavrhSestavy::Spust(const std::function<TSestError()>& beh,
                                const QHash<QString, QStringList>& textDetailu) {
    TSestava& h = *hlavni_;
    const TPredloha snimek = zaklad_.Zapis(s_, textDetailu);
    const bool ulozena = h.IsStored;
    auto nacti = h.OnNactiPredlohu;
    h.IsStored = true;
    h.OnNactiPredlohu = nullptr;
    s_.SetPredloha(snimek);
    const TSestError vysledek = beh();
    h.IsStored = ulozena;
    h.OnNactiPredlohu = nacti;
    // The run read the lines into a definition of its own making: the designer goes on from
    // the same lines, parsed afresh.
    s_.SetPredloha(snimek);
    zaklad_ = TZakladPredlohy(snimek, s_);
    tah_.clear();
    return vysledek;
}

// --- saving and closing -------------------------------------------------------------------------

bool TNavrhSestavy::UlozPres(bool jako) {
    if (hlavni_ == nullptr && jako)
        return false; // a detail has no file of its own to save under another name
    // The saved lines replace the current history snapshot without adding a step, and the
    // definition is reloaded from them.
    const TPredloha snimek = zaklad_.Zapis(s_);
    historie_.AktualniSnimek() = snimek;
    s_.SetPredloha(snimek);
    zaklad_ = TZakladPredlohy(snimek, s_);
    if (hlavni_ == nullptr) {
        // The detail keeps these lines when its designer closes; the master's designer then
        // records them, and they reach the file with the master's save.
        ulozena_ = snimek;
        zmeneno_ = false;
        if (!nastaveni_.UndoSave)
            historie_.Prorezat();
        return true;
    }
    TSestava& h = *hlavni_;

    // The designer says itself that the save failed: the engine's own message is held back
    // (a handler the host set still hears of it), and a cancelled save dialog says nothing.
    bool chyba = false;
    auto predchozi = h.OnError;
    // The lambda holds references to locals; it is swapped back out right after the save, before
    // they leave scope.
    h.OnError = [&chyba, &predchozi](TSestava& s, TSestError e) {
        chyba = true;
        return predchozi ? predchozi(s, e) : true;
    };
    const TSestError vysledek = jako ? h.SaveTemplateAs() : h.SaveTemplate();
    h.OnError = predchozi;
    if (vysledek == TSestError::seOK) {
        ulozena_ = snimek;
        zmeneno_ = false;
        if (!nastaveni_.UndoSave)
            historie_.Prorezat();
        return true;
    }
    if (chyba)
        s_.Zprava(TSestDialogy::TDruh::Chyba, QStringLiteral("Chyba"),
                  QStringLiteral("Předlohu se nepodařilo uložit."));
    return false;
}

// Compares the detail's lines after its designer with those before. Unchanged lines only rebuild
// zaklad_ from the current snapshot, with no step; changed lines are recorded as a master snapshot
// with that detail's entry replaced. An invalid index does nothing.
bool TNavrhSestavy::PrevzmiDetail(int index, const TPredloha& puvodni) {
    if (index < 0 || index >= static_cast<int>(s_.Detaily().size()))
        return false;
    const TPredloha& nove = s_.Detaily()[static_cast<std::size_t>(index)]->Predloha();
    if (nove == puvodni) {
        // A run from the detail's designer read the master's lines with the detail's changes;
        // the definition is again the current snapshot's, so the lines it keeps are those.
        zaklad_ = TZakladPredlohy(historie_.AktualniSnimek(), s_);
        return false;
    }
    ZaznamenejSnimek(TZmena::ZmenaDetailu,
                     zaklad_.Zapis(s_, {{QStringLiteral("D%1").arg(index), nove}}));
    return true;
}

bool TNavrhSestavy::Uloz() {
    return UlozPres(false);
}

bool TNavrhSestavy::UlozJako() {
    return UlozPres(true);
}

// Without changes closing is allowed. "Ano" closes only when the save succeeds, "Ne" closes
// without saving, and any other answer, or no dialog provider, keeps the designer open.
bool TNavrhSestavy::MuzeZavrit() {
    if (!zmeneno_)
        return true;
    TSestDialogy* d = s_.PlatneDialogy();
    const auto odpoved =
        d != nullptr
            ? d->Otazka(kPotvrzeni,
                        QStringLiteral("V předloze sestavy byly provedeny změny. Uložit?"), true)
            : TSestDialogy::TOdpoved::Zrusit;
    switch (odpoved) {
    case TSestDialogy::TOdpoved::Ano:
        return Uloz();
    case TSestDialogy::TOdpoved::Ne:
        return true;
    default:
        return false;
    }
}

void TNavrhSestavy::Zavri() {
    // Puts the last saved lines back into the definition, dropping unsaved edits.
    if (s_.Predloha() != ulozena_ || zmeneno_)
        s_.SetPredloha(ulozena_);
    ZrusVyber();
}

} // namespace arvelo::report
