/*
 * Implements a four-page wizard window: welcome, date period and grouping, journal filters, and a
 * final page that runs the computation. The controls are filled from the saved options in
 * m_data->Volby on first show (NacistOvladace). Nastaveni reads them back into a TNastaveniBehu,
 * and UlozitOvladace stores them before each run and on close. Dalsi checks the current page
 * before moving on. Dokoncit runs TVypocet with a throttled TPrubehOkna reporter, then prepares
 * the results and hands them to the display callback. NastavitPrvky keeps the enabled states and
 * the period's dates in step with the checkboxes and the period combo; m_nastavujiObdobi keeps
 * internal period changes from re-entering it.
 */
#include "compute/main_form.h"

#include "app/main_data.h"
#include "app/options.h"
#include "app/prompts.h"
#include "app/startup.h"
#include "app/working_form.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/pick_lists.h"
#include "compute/progress.h"
#include "rights/filter_controls.h"
#include "rights/pristup_prava.h"
#include "rights/rights_prompts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace arvelo::compute {

namespace {
// Every control on the wizard gets an object name. The filter controls take theirs from
// rights::NazvyOvladacu, so the names are the link between these widgets and the rights code.
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The font is taken by value, so the caller's font is untouched. A factor of 1.0 keeps the size
// and only sets bold, as the captions on the welcome page use it; 1.2 turns a 9-point font into
// 10.8 points.
QFont scaled(QFont font, double factor, bool bold) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

QCheckBox* check(const QString& name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

// The heading of a page: a bold title and a line of explanation.
QWidget* nadpisStranky(const QString& nadpis, const QString& popis, QWidget* parent) {
    // The white background shows only because autoFillBackground is on; without it the palette's
    // Window colour would not be painted.
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    auto* title = new QLabel(nadpis, w);
    title->setFont(scaled(title->font(), 1.2, true));
    auto* text = new QLabel(popis, w);
    text->setWordWrap(true);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(16, 10, 16, 10);
    l->addWidget(title);
    l->addWidget(text);
    return w;
}

// The names of the controls of a filter family, as the rights code knows them.
constexpr rights::TFiltr kRodiny[] = {rights::TFiltr::Cinnosti, rights::TFiltr::Strediska,
                                      rights::TFiltr::Zakazky, rights::TFiltr::Ucty};
// Parallel to kRodiny: entry i of both arrays is the same family, in the order activities,
// centres, orders, accounts. The rows of vytvoritFiltr, m_rodiny, zamceno, and the arrays in
// NacistOvladace and Nastaveni all rely on this order.
constexpr int kDruhySeznamu[] = {rights::druh_seznamu::Cinnosti, rights::druh_seznamu::Strediska,
                                 rights::druh_seznamu::Zakazky, rights::druh_seznamu::Ucty};
} // namespace

// The combo box on the date page is filled from this function in index order, so its currentIndex
// is the period index used by DatumyObdobi and stored in the options. An index outside
// 0..kPocetObdobi-1 gives a null string.
QString TextObdobi(int index) {
    static const char* const texty[kPocetObdobi] = {"období od-do", "dnes",         "včera",
                                                    "tento týden",  "minulý týden", "tento měsíc",
                                                    "minulý měsíc", "tento rok",    "minulý rok"};
    return index >= 0 && index < kPocetObdobi ? QString::fromUtf8(texty[index]) : QString();
}

std::pair<QDate, QDate> DatumyObdobi(int index, const QDate& dnes) {
    // QDate::dayOfWeek is 1 for Monday through 7 for Sunday, so weeks run Monday to Sunday. On a
    // Wednesday (3) this goes back 2 days; on a Sunday (7) it goes back 6.
    const QDate pondeli = dnes.addDays(1 - dnes.dayOfWeek());
    const QDate prvniMesice(dnes.year(), dnes.month(), 1);
    switch (index) {
    case Dnes:
        return {dnes, dnes};
    case Vcera:
        return {dnes.addDays(-1), dnes.addDays(-1)};
    case TentoTyden:
        return {pondeli, pondeli.addDays(6)};
    case MinulyTyden:
        return {pondeli.addDays(-7), pondeli.addDays(-1)};
    // The last day is the first of the next month minus one day, so months of 28 to 31 days need
    // no table.
    case TentoMesic:
        return {prvniMesice, prvniMesice.addMonths(1).addDays(-1)};
    // Going back a month from the first of January lands on the first of December of the previous
    // year, so the year boundary needs no special case.
    case MinulyMesic:
        return {prvniMesice.addMonths(-1), prvniMesice.addDays(-1)};
    case TentoRok:
        return {QDate(dnes.year(), 1, 1), QDate(dnes.year(), 12, 31)};
    case MinulyRok:
        return {QDate(dnes.year() - 1, 1, 1), QDate(dnes.year() - 1, 12, 31)};
    // Any index without a fixed range, including the free "od-do" entry, gives a pair of invalid
    // dates. NastavitPrvky treats that as "leave the typed dates alone".
    default:
        return {};
    }
}

// The run's progress on the final page: the status line, the spinner panel,
// and the window messages (a click on "Přerušit") let through the prompt seam.
// The run offers its event points every 200 lines; repainting and running the
// event loop at each of them cost more than the computation, so the panel and
// the events get their turn at most every kInterval ms: the spinner still
// moves and "Přerušit" answers well within a fifth of a second.
class TfrmMain::TPrubehOkna final : public TPrubeh {
public:
    static constexpr qint64 kInterval = 40;

    // The timer starts at construction, and m_vynutit starts true, so the first Udalosti call
    // always repaints and processes events.
    explicit TPrubehOkna(TfrmMain& okno) : m_okno(okno) { m_hodiny.start(); }
    // The status label is set at once. Forcing the next Udalosti makes the new stage paint without
    // waiting out the interval.
    void Stav(const QString& text) override {
        m_okno.m_status->setText(text);
        m_vynutit = true; // a new stage is shown at once
    }
    // Panel only stores the text. It reaches the spinner label at the next Udalosti that passes
    // the throttle, so of several Panel calls within 40 ms only the last is shown.
    void Panel(const QString& text) override { m_panel = text; }
    void Udalosti() override {
        // With kInterval at 40, calls arriving every few milliseconds return here until 40 ms have
        // passed since the last pass; then one pass runs and the timer restarts.
        if (!m_vynutit && m_hodiny.elapsed() < kInterval) {
            return;
        }
        m_vynutit = false;
        m_hodiny.restart();
        // Before any Panel call m_panel is null and the spinner keeps its text. An empty but
        // non-null text would clear it.
        if (!m_panel.isNull()) {
            m_okno.m_tocitko->setText(m_panel);
        }
        // This is where a click on "Přerušit" is delivered; its handler in the constructor sets
        // m_data->Preruseno.
        m_okno.m_data->Vyzvy().processEvents();
    }

private:
    // A reference to the form, so the reporter must not outlive it. Dokoncit keeps it as a local
    // inside the run's block.
    TfrmMain& m_okno;
    QElapsedTimer m_hodiny;
    QString m_panel;
    bool m_vynutit = true;
};

// TSeznamy is built from *m_data, so m_data must already be constructed. m_seznamy points at the
// form's own lists until NastavitSeznamy replaces them.
TfrmMain::TfrmMain(app::Prompts& prompts, const app::SystemFormats& formats, QWidget* parent)
    : QWidget(parent, Qt::Window), m_data(std::make_unique<app::THlavniData>(prompts, formats)),
      m_vlastniSeznamy(std::make_unique<TSeznamy>(*m_data, this)),
      m_seznamy(m_vlastniSeznamy.get()) {
    setObjectName(QStringLiteral("frmMain"));
    // The rights windows edit fixed filters with the wizard's own lists.
    m_data->SeznamyPruvodce.NastavitSeznamy(m_seznamy);
    setWindowTitle(QStringLiteral("Průvodce sestavy \"%1\"").arg(app::kNazevProgramu));

    // The order of addWidget fixes the page indices 0 to 3 that ZobrazitStranku, Dalsi and
    // TemaNapovedy switch on. The later pages create m_datObdobi, the filter rows and m_status,
    // which NastavitPrvky and ZobrazitStranku use.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pcPruvodce"));
    m_pages->addWidget(vytvoritUvod());
    m_pages->addWidget(vytvoritDatumFiltr());
    m_pages->addWidget(vytvoritFiltr());
    m_pages->addWidget(vytvoritFinal());

    m_zpet = new QPushButton(QStringLiteral("< Zpět"), this);
    m_zpet->setObjectName(QStringLiteral("btnZpet"));
    m_dalsi = new QPushButton(QStringLiteral("Další >"), this);
    m_dalsi->setObjectName(QStringLiteral("btnDalsi"));
    m_dalsi->setDefault(true);
    m_zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    m_zavrit->setObjectName(QStringLiteral("btnZavrit"));
    // Shown only while Dokoncit runs a computation.
    m_prerusit = new QPushButton(QStringLiteral("Přerušit"), this);
    m_prerusit->setObjectName(QStringLiteral("btnPrerusit"));
    m_prerusit->hide();
    m_napoveda = new QPushButton(QStringLiteral("Nápověda"), this);
    m_napoveda->setObjectName(QStringLiteral("btnNapoveda"));
    m_napoveda->setAutoDefault(false);
    // The help topic is looked up at click time, so it follows the page currently shown.
    connect(m_napoveda, &QPushButton::clicked, this, [this] { m_data->Napoveda(TemaNapovedy()); });
    connect(m_zavrit, &QPushButton::clicked, this, &QWidget::close);
    // Only raises the flag. The click reaches this handler during a run through
    // TPrubehOkna::Udalosti.
    connect(m_prerusit, &QPushButton::clicked, this, [this] { m_data->Preruseno = true; });
    // Going back does no checks. ZobrazitStranku ignores -1, and the button is disabled on page 0
    // anyway.
    connect(m_zpet, &QPushButton::clicked, this,
            [this] { ZobrazitStranku(AktualniStranka() - 1); });
    connect(m_dalsi, &QPushButton::clicked, this, &TfrmMain::Dalsi);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_napoveda);
    buttons->addWidget(m_prerusit);
    buttons->addStretch();
    buttons->addWidget(m_zpet);
    buttons->addWidget(m_dalsi);
    buttons->addSpacing(12);
    buttons->addWidget(m_zavrit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(m_pages, 1);
    layout->addWidget(line);
    auto* bottom = new QWidget(this);
    bottom->setLayout(buttons);
    // Margins go on the button row's layout, so the buttons line up inside the page margins while
    // the separator line spans the full width.
    buttons->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(bottom);

    resize(660, 460);
    // This comes after the buttons exist, because ZobrazitStranku enables and renames them. Page 0
    // does not call NastavitPrvky, so the unloaded controls are not read yet.
    ZobrazitStranku(0);
}

TfrmMain::~TfrmMain() {
    // The lists go before the data object that points at them.
    m_data->SeznamyPruvodce.NastavitSeznamy(nullptr);
}

// Only a pointer is kept, so the given lists must stay alive while the form uses them. The filter
// "..." buttons read m_seznamy at click time, so the new lists take effect at once; the form's own
// lists stay allocated but unused.
void TfrmMain::NastavitSeznamy(rights::TVyberySeznamu& seznamy) {
    m_seznamy = &seznamy;
    m_data->SeznamyPruvodce.NastavitSeznamy(m_seznamy);
}

rights::TPristupPrava* TfrmMain::prava() const {
    return m_data->PristupPrava();
}

// When m_dnes is set, it supplies "today" instead of the system clock. The period ranges, the
// calendar's default date and the Space shortcut all take today's date from here.
QDate TfrmMain::dnes() const {
    return m_dnes ? m_dnes() : QDate::currentDate();
}

QWidget* TfrmMain::vytvoritUvod() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsVitejte"));

    // A coloured band on the left, as wizards have it.
    auto* band = new QFrame(page);
    band->setObjectName(QStringLiteral("panPruh"));
    band->setFixedWidth(150);
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x79));
    band->setPalette(pal);
    auto* bandName = label(QStringLiteral("lblPruhNazev"), app::kNazevProgramu, band);
    bandName->setFont(scaled(bandName->font(), 1.6, true));
    QPalette white = bandName->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    bandName->setPalette(white);
    bandName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(8, 24, 8, 8);
    bandLayout->addWidget(bandName);
    bandLayout->addStretch();

    auto* name = label(QStringLiteral("lblNazevProgramu"), app::kNazevProgramu, page);
    name->setFont(scaled(name->font(), 1.8, true));
    auto* subtitle =
        label(QStringLiteral("lblPodtitul"), QStringLiteral("(zásuvný modul pro Money S3)"), page);
    auto* description = label(
        QStringLiteral("lblPopis"),
        QStringLiteral("Pomocí tohoto externího modulu Money můžete zobrazit výsledovku volitelně "
                       "seskupenou podle různých pohledů. Je možné sledovat např. ziskovost "
                       "(hospodářský výsledek) několika zakázek najednou, nebo graficky zobrazit "
                       "vývoj nákladů či výnosů podle zvoleného datumového období. Výsledovka "
                       "ukazuje uspořádání nákladů a výnosů k určitému datu."),
        page);
    description->setWordWrap(true);
    auto* next =
        label(QStringLiteral("lblPokracovat"),
              QStringLiteral("Chcete-li pokračovat, klepněte myší na tlačítko [Další]"), page);
    next->setWordWrap(true);

    auto* versionCaption =
        label(QStringLiteral("lblVerzeModulu"), QStringLiteral("Verze modulu"), page);
    versionCaption->setFont(scaled(versionCaption->font(), 1.0, true));
    auto* version = label(QStringLiteral("lblVerze"), app::kVerzeModulu, page);

    auto* rightsCaption =
        label(QStringLiteral("lblPristupovaPrava"), QStringLiteral("Přístupová práva"), page);
    rightsCaption->setFont(scaled(rightsCaption->font(), 1.0, true));
    auto* rightsText = label(QStringLiteral("lblPristupNastavite"),
                             QStringLiteral("přístup k tomuto doplňku nastavíte"), page);
    auto* rightsLink = label(QStringLiteral("lblKlepnutimZde"),
                             QStringLiteral("<a href=\"prava\">klepnutím zde</a>"), page);
    rightsLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The link's target is not inspected, so any activation opens rights administration. Without a
    // rights object the click does nothing.
    connect(rightsLink, &QLabel::linkActivated, this, [this] {
        if (rights::TPristupPrava* p = prava()) {
            p->OdkazSpravy(m_data->Kontext.HesloUzivatele);
        }
    });

    auto* text = new QVBoxLayout;
    text->setContentsMargins(20, 20, 20, 12);
    text->setSpacing(6);
    text->addWidget(name);
    text->addWidget(subtitle);
    text->addSpacing(14);
    text->addWidget(description);
    text->addSpacing(10);
    text->addWidget(next);
    text->addStretch();
    auto* grid = new QHBoxLayout;
    auto* versionBox = new QVBoxLayout;
    versionBox->addWidget(versionCaption);
    versionBox->addWidget(version);
    auto* rightsBox = new QVBoxLayout;
    rightsBox->addWidget(rightsCaption);
    auto* rightsLine = new QHBoxLayout;
    rightsLine->addWidget(rightsText);
    rightsLine->addWidget(rightsLink);
    rightsLine->addStretch();
    rightsBox->addLayout(rightsLine);
    grid->addLayout(versionBox);
    grid->addSpacing(40);
    grid->addLayout(rightsBox, 1);
    text->addLayout(grid);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(band);
    layout->addLayout(text, 1);
    return page;
}

// textEdited fires only on user typing, not on setText, so only the user's own edits switch the
// period to "od-do". The event filter adds the Space shortcut. The calendar button is returned
// through the out-parameter so that vytvoritDatumFiltr can place it beside the edit.
QLineEdit* TfrmMain::vytvoritDatum(const QString& name, QWidget* page, QToolButton** kalendar) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    edit->setMaximumWidth(120);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, &TfrmMain::datumUpraven);
    auto* tlacitko = new QToolButton(page);
    tlacitko->setObjectName(name + QStringLiteral("Kalendar"));
    tlacitko->setText(QStringLiteral("▾"));
    tlacitko->setToolTip(QStringLiteral("Kalendář"));
    connect(tlacitko, &QToolButton::clicked, this,
            [this, edit, tlacitko] { otevritKalendar(edit, tlacitko); });
    *kalendar = tlacitko;
    return edit;
}

// The menu lives on the stack and exec blocks until it closes. The calendar and the action are
// owned by the menu and go with it, and the by-reference lambda is valid because its connection
// has the menu as context. The calendar opens on the typed date if it parses, otherwise on today.
void TfrmMain::otevritKalendar(QLineEdit* edit, QToolButton* tlacitko) {
    QMenu menu(this);
    auto* kalendar = new QCalendarWidget(&menu);
    kalendar->setGridVisible(true);
    kalendar->setLocale(m_data->Formaty().locale());
    const QDate zadano = m_data->Formaty().parseDate(edit->text());
    kalendar->setSelectedDate(zadano.isValid() ? zadano : dnes());
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(kalendar);
    menu.addAction(action);
    connect(kalendar, &QCalendarWidget::clicked, &menu, [&](const QDate& den) {
        edit->setText(m_data->Formaty().dateText(den));
        // setText does not emit textEdited, so the period switch has to be triggered here by hand.
        datumUpraven();
        menu.close();
    });
    // The menu opens just below the calendar button's lower left corner.
    menu.exec(tlacitko->mapToGlobal(QPoint(0, tlacitko->height())));
}

// Editing a date by hand makes the period a free "od-do" range. Raising m_nastavujiObdobi keeps
// the combo's change handler from running NastavitPrvky for this internal switch.
void TfrmMain::datumUpraven() {
    if (!m_nastavujiObdobi && m_datObdobi->currentIndex() != ObdobiOdDo) {
        m_nastavujiObdobi = true;
        m_datObdobi->setCurrentIndex(ObdobiOdDo);
        m_nastavujiObdobi = false;
    }
}

// Space with no modifiers in either date edit fills in today's date and switches the period to
// "od-do". Returning true consumes the key, so no space is typed. Every other event goes to the
// base class.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_datumOd || watched == m_datumDo) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            static_cast<QLineEdit*>(watched)->setText(m_data->Formaty().dateText(dnes()));
            datumUpraven();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* TfrmMain::vytvoritDatumFiltr() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsDatumFiltr"));

    m_dleDatumu = check(QStringLiteral("chckDleDatumu"), QStringLiteral("dle data"), page);
    m_datObdobi = new QComboBox(page);
    m_datObdobi->setObjectName(QStringLiteral("cbxDatObdobi"));
    for (int i = 0; i < kPocetObdobi; ++i) {
        m_datObdobi->addItem(TextObdobi(i));
    }
    m_datumOd = vytvoritDatum(QStringLiteral("edtDatumOd"), page, &m_kalendarOd);
    m_datumDo = vytvoritDatum(QStringLiteral("edtDatumDo"), page, &m_kalendarDo);
    m_seskupit = check(QStringLiteral("chckSeskupit"), QStringLiteral("rozdělit sestavu na"), page);
    m_seskupitDle = new QComboBox(page);
    m_seskupitDle->setObjectName(QStringLiteral("cbxSeskupitDle"));
    // Added in index order, so m_seskupitDle's currentIndex is the grouping kind.
    for (int i = 0; i < kPocetDruhu; ++i) {
        m_seskupitDle->addItem(TextDruhu(i));
    }
    connect(m_dleDatumu, &QCheckBox::toggled, this, &TfrmMain::NastavitPrvky);
    connect(m_seskupit, &QCheckBox::toggled, this, &TfrmMain::NastavitPrvky);
    // Period changes made in code (datumUpraven, NacistOvladace) raise m_nastavujiObdobi; only a
    // user's choice runs NastavitPrvky, which fills in that period's dates.
    connect(m_datObdobi, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_nastavujiObdobi) {
            NastavitPrvky();
        }
    });

    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(m_dleDatumu, 0, 0);
    grid->addWidget(m_datObdobi, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("lblDatumOd"), QStringLiteral("od"), page), 1, 0,
                    Qt::AlignRight);
    auto* od = new QHBoxLayout;
    od->setSpacing(2);
    od->addWidget(m_datumOd);
    od->addWidget(m_kalendarOd);
    od->addSpacing(16);
    od->addWidget(label(QStringLiteral("lblDatumDo"), QStringLiteral("do"), page));
    od->addSpacing(6);
    od->addWidget(m_datumDo);
    od->addWidget(m_kalendarDo);
    od->addStretch();
    grid->addLayout(od, 1, 1, 1, 3);
    grid->addItem(new QSpacerItem(0, 16), 2, 0);
    grid->addWidget(m_seskupit, 3, 0);
    grid->addWidget(m_seskupitDle, 3, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nadpisStranky(
        QStringLiteral("Období a rozdělení sestavy"),
        QStringLiteral("Zvolte období, za které se sestava zpracuje, a zda se má rozdělit na "
                       "skupiny."),
        page));
    layout->addLayout(grid, 1);
    return page;
}

QWidget* TfrmMain::vytvoritFiltr() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsFiltr"));
    static const char* const popisky[] = {"jen činnosti", "jen střediska", "jen zakázky",
                                          "jen účty"};
    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Row i of the grid is family i of kRodiny and m_rodiny.
    for (int i = 0; i < 4; ++i) {
        const rights::TNazvyOvladacu nazvy = rights::NazvyOvladacu(kRodiny[i]);
        TRodina& r = m_rodiny[std::size_t(i)];
        r.druh = kDruhySeznamu[i];
        // The checkbox, edit, button and negation names come from the rights code, one set per
        // family.
        r.zapnuto = check(nazvy.Check, QString::fromUtf8(popisky[i]), page);
        r.seznam = new QLineEdit(page);
        r.seznam->setObjectName(nazvy.Text);
        // The list text can change only through the "..." button or when loading the options, so
        // it is always what UpravitSeznam returned or what was saved.
        r.seznam->setReadOnly(true);
        r.vyber = new QToolButton(page);
        r.vyber->setObjectName(nazvy.Tlacitko);
        r.vyber->setText(QStringLiteral("..."));
        r.negace = check(nazvy.Neg, QStringLiteral("negace"), page);
        connect(r.zapnuto, &QCheckBox::toggled, this, &TfrmMain::NastavitPrvky);
        // Captures the index and not the row, and reads m_seznamy at click time. UpravitSeznam
        // gets the current text and the family's list kind, and its result replaces the text.
        connect(r.vyber, &QToolButton::clicked, this, [this, i] {
            TRodina& rodina = m_rodiny[std::size_t(i)];
            rodina.seznam->setText(m_seznamy->UpravitSeznam(rodina.seznam->text(), rodina.druh));
        });
        grid->addWidget(r.zapnuto, i, 0);
        grid->addWidget(r.seznam, i, 1);
        grid->addWidget(r.vyber, i, 2);
        grid->addWidget(r.negace, i, 3);
    }
    grid->setColumnStretch(1, 1);
    m_uctyOvlDan =
        check(QStringLiteral("chckUctyOvlDan"),
              QStringLiteral("jen pohyby na účtech \"Ovlivňujících daň z příjmů\""), page);
    m_uctyNEOvlDan =
        check(QStringLiteral("chckUctyNEOvlDan"),
              QStringLiteral("jen pohyby na účtech \"Neovlivňujících daň z příjmů\""), page);
    m_ignorovatPrevod = check(QStringLiteral("chckIgnorovatPrevod"),
                              QStringLiteral("ignorovat převod na účet zisků a ztrát"), page);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        nadpisStranky(QStringLiteral("Filtry účetního deníku"),
                      QStringLiteral("Následující přepínače ovlivní načítané záznamy z účetního "
                                     "deníku, které budou zahrnuty do sestavy."),
                      page));
    layout->addLayout(grid);
    auto* switches = new QVBoxLayout;
    switches->setContentsMargins(16, 6, 16, 12);
    switches->addWidget(m_uctyOvlDan);
    switches->addWidget(m_uctyNEOvlDan);
    switches->addSpacing(6);
    switches->addWidget(m_ignorovatPrevod);
    layout->addLayout(switches);
    layout->addStretch();
    return page;
}

QWidget* TfrmMain::vytvoritFinal() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsFinal"));
    // Written by ZobrazitStranku, by TPrubehOkna::Stav during a run, and by Dokoncit with the
    // outcome.
    m_status = label(QStringLiteral("lblStatus"), QString(), page);
    m_status->setWordWrap(true);
    m_panLoop = new QFrame(page);
    m_panLoop->setObjectName(QStringLiteral("panLoop"));
    static_cast<QFrame*>(m_panLoop)->setFrameShape(QFrame::StyledPanel);
    // The spinner label that TPrubehOkna::Udalosti updates with the latest panel text.
    m_tocitko = label(QStringLiteral("lblLoop"), QString(), m_panLoop);
    m_tocitko->setAlignment(Qt::AlignCenter);
    m_tocitko->setMinimumWidth(120);
    auto* panLayout = new QHBoxLayout(m_panLoop);
    panLayout->setContentsMargins(8, 4, 8, 4);
    panLayout->addWidget(m_tocitko);
    m_zavritOkno = check(QStringLiteral("chckZavritOkno"),
                         QStringLiteral("po skončení zavřít tohoto průvodce"), page);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 12);
    body->addWidget(m_status);
    auto* loop = new QHBoxLayout;
    loop->addWidget(m_panLoop);
    loop->addStretch();
    body->addLayout(loop);
    body->addStretch();
    body->addWidget(m_zavritOkno);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nadpisStranky(QStringLiteral("Zpracování sestavy"),
                                    QStringLiteral("Sestava se zpracuje podle zvoleného období, "
                                                   "rozdělení a filtrů."),
                                    page));
    layout->addLayout(body, 1);
    return page;
}

// Raising m_nastavujiObdobi keeps the period combo's handler from running NastavitPrvky on
// half-loaded controls. The single NastavitPrvky call at the end applies the state once. For a
// named period such as "tento měsíc", that call replaces the saved dates with the period's dates
// for today.
void TfrmMain::NacistOvladace() {
    const app::TVolby& v = m_data->Volby;
    const app::SystemFormats& f = m_data->Formaty();
    m_nastavujiObdobi = true;
    m_dleDatumu->setChecked(v.Datum);
    // A stored index outside the combo's range falls back to entry 0; the same rule applies to the
    // grouping kind below.
    m_datObdobi->setCurrentIndex(v.DatObdobi >= 0 && v.DatObdobi < kPocetObdobi ? v.DatObdobi : 0);
    // An invalid saved date leaves the field empty rather than showing placeholder text.
    m_datumOd->setText(v.DatumOd.isValid() ? f.dateText(v.DatumOd.date()) : QString());
    m_datumDo->setText(v.DatumDo.isValid() ? f.dateText(v.DatumDo.date()) : QString());
    m_nastavujiObdobi = false;
    m_seskupit->setChecked(v.Seskupit);
    m_seskupitDle->setCurrentIndex(v.SeskupitDle >= 0 && v.SeskupitDle < kPocetDruhu ? v.SeskupitDle
                                                                                     : 0);
    // Same order as m_rodiny and kRodiny.
    const TFiltr rodiny[] = {{v.Cinnosti, v.CinnostiText, v.CinnostiNeg},
                             {v.Strediska, v.StrediskaText, v.StrediskaNeg},
                             {v.Zakazky, v.ZakazkyText, v.ZakazkyNeg},
                             {v.Ucty, v.UctyText, v.UctyNeg}};
    for (std::size_t i = 0; i < m_rodiny.size(); ++i) {
        m_rodiny[i].zapnuto->setChecked(rodiny[i].zapnuto);
        m_rodiny[i].seznam->setText(rodiny[i].seznam);
        m_rodiny[i].negace->setChecked(rodiny[i].negace);
    }
    m_uctyOvlDan->setChecked(v.UctyOvlDan);
    m_uctyNEOvlDan->setChecked(v.UctyNEOvlDan);
    m_ignorovatPrevod->setChecked(v.IgnorovatPrevod);
    m_zavritOkno->setChecked(v.ZavritOkno);
    // Marks the controls as holding real options: showEvent will not reload them, and closeEvent
    // may write them back.
    m_ovladaceNacteny = true;
    NastavitPrvky();
}

void TfrmMain::UlozitOvladace() {
    app::TVolby& v = m_data->Volby;
    // Goes through Nastaveni, so dates are parsed exactly as the run will parse them.
    const TNastaveniBehu n = Nastaveni();
    v.Datum = n.DleDatumu;
    // The period index is not part of TNastaveniBehu, so it is read from the combo directly.
    v.DatObdobi = m_datObdobi->currentIndex();
    // A date that does not convert is kept as it was rather than lost.
    if (n.DatumOd.isValid()) {
        // Stored as midnight of that day.
        v.DatumOd = QDateTime(n.DatumOd, QTime(0, 0));
    }
    if (n.DatumDo.isValid()) {
        v.DatumDo = QDateTime(n.DatumDo, QTime(0, 0));
    }
    v.Seskupit = n.Seskupit;
    v.SeskupitDle = n.SeskupitDle;
    v.Cinnosti = n.Cinnosti.zapnuto;
    v.CinnostiText = n.Cinnosti.seznam;
    v.CinnostiNeg = n.Cinnosti.negace;
    v.Strediska = n.Strediska.zapnuto;
    v.StrediskaText = n.Strediska.seznam;
    v.StrediskaNeg = n.Strediska.negace;
    v.Zakazky = n.Zakazky.zapnuto;
    v.ZakazkyText = n.Zakazky.seznam;
    v.ZakazkyNeg = n.Zakazky.negace;
    v.Ucty = n.Ucty.zapnuto;
    v.UctyText = n.Ucty.seznam;
    v.UctyNeg = n.Ucty.negace;
    v.UctyOvlDan = n.UctyOvlDan;
    v.UctyNEOvlDan = n.UctyNEOvlDan;
    v.IgnorovatPrevod = n.IgnorovatPrevod;
    v.ZavritOkno = m_zavritOkno->isChecked();
}

// Dates are trimmed and parsed with the system formats. overitDatumy and UlozitOvladace treat an
// invalid result as an empty or unreadable entry. The list texts are taken as they stand.
TNastaveniBehu TfrmMain::Nastaveni() const {
    TNastaveniBehu n;
    n.DleDatumu = m_dleDatumu->isChecked();
    n.DatumOd = m_data->Formaty().parseDate(m_datumOd->text().trimmed());
    n.DatumDo = m_data->Formaty().parseDate(m_datumDo->text().trimmed());
    auto filtr = [](const TRodina& r) {
        return TFiltr{r.zapnuto->isChecked(), r.seznam->text(), r.negace->isChecked()};
    };
    n.Cinnosti = filtr(m_rodiny[0]);
    n.Strediska = filtr(m_rodiny[1]);
    n.Zakazky = filtr(m_rodiny[2]);
    n.Ucty = filtr(m_rodiny[3]);
    n.UctyOvlDan = m_uctyOvlDan->isChecked();
    n.UctyNEOvlDan = m_uctyNEOvlDan->isChecked();
    n.IgnorovatPrevod = m_ignorovatPrevod->isChecked();
    n.Seskupit = m_seskupit->isChecked();
    n.SeskupitDle = m_seskupitDle->currentIndex();
    return n;
}

// Out-of-range indices are ignored. Every switch re-enables the buttons and resets the "Další"
// caption, because the last page renames it and Dokoncit disables the buttons.
void TfrmMain::ZobrazitStranku(int index) {
    if (index < 0 || index >= m_pages->count()) {
        return;
    }
    m_pages->setCurrentIndex(index);
    m_zpet->setEnabled(index > 0);
    m_dalsi->setEnabled(true);
    m_zavrit->setEnabled(true);
    m_dalsi->setText(QStringLiteral("Další >"));
    // Pages 1 and 2 refresh their enabled states on entry, for example after Dalsi on page 0 has
    // checked the rights against the form's controls.
    if (index == 1 || index == 2) {
        NastavitPrvky();
    }
    // Entering the last page resets it: the progress panel and "Přerušit" are hidden, and a
    // previous run's outcome is replaced by the prompt.
    if (index == 3) {
        m_panLoop->hide();
        m_prerusit->hide();
        m_dalsi->setText(QStringLiteral("Dokončit"));
        m_status->setText(
            QStringLiteral("Chcete-li zpracovat sestavu, klepněte na tlačítko [Dokončit]"));
    }
}

QString TfrmMain::TemaNapovedy() const {
    static const char* const temata[] = {"pgVitejte.htm", "pgDatumFiltr.htm", "pgFiltr.htm",
                                         "pgFinal.htm"};
    const int i = AktualniStranka();
    // An index outside 0..3, such as -1 when no page is current, falls back to the welcome topic.
    return i >= 0 && i < 4 ? QString::fromLatin1(temata[i]) : QStringLiteral("pgVitejte.htm");
}

int TfrmMain::AktualniStranka() const {
    return m_pages->currentIndex();
}

// Without a rights object no family is locked. rodina indexes kRodiny, so it must be 0 to 3.
bool TfrmMain::zamceno(int rodina) const {
    return prava() && prava()->JeZamceno(kRodiny[rodina]);
}

// The colour is taken from the form's palette, not from the widget's own, so repeated calls switch
// cleanly between the two looks instead of building on a colour already changed here.
void TfrmMain::nastavitBarvu(QWidget* w, bool povoleno) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base,
                 povoleno ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    w->setPalette(pal);
}

void TfrmMain::NastavitPrvky() {
    const bool dleData = m_dleDatumu->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_datObdobi, m_datumOd, m_datumDo,
                                                      m_kalendarOd, m_kalendarDo}) {
        w->setEnabled(dleData);
    }
    nastavitBarvu(m_datumOd, dleData);
    nastavitBarvu(m_datumDo, dleData);

    // Runs even when filtering by date is off. Only a named period gives valid dates; for "od-do"
    // the typed dates stay as they are.
    const auto [od, do_] = DatumyObdobi(m_datObdobi->currentIndex(), dnes());
    if (od.isValid()) {
        m_nastavujiObdobi = true;
        m_datumOd->setText(m_data->Formaty().dateText(od));
        m_datumDo->setText(m_data->Formaty().dateText(do_));
        m_nastavujiObdobi = false;
    }

    for (int i = 0; i < 4; ++i) {
        // A locked family is skipped, so this method never changes the enabled state of controls
        // that the lock governs.
        if (zamceno(i)) {
            continue;
        }
        const TRodina& r = m_rodiny[std::size_t(i)];
        const bool zapnuto = r.zapnuto->isChecked();
        r.seznam->setEnabled(zapnuto);
        r.vyber->setEnabled(zapnuto);
        r.negace->setEnabled(zapnuto);
        nastavitBarvu(r.seznam, zapnuto);
    }
    m_seskupitDle->setEnabled(m_seskupit->isChecked());
}

// Checks run only when filtering by date. The order is: start date, end date, then start not after
// end. The first failure warns and stops. Equal dates pass as a one-day range.
bool TfrmMain::overitDatumy() {
    if (!m_dleDatumu->isChecked()) {
        return true;
    }
    const TNastaveniBehu n = Nastaveni();
    app::Prompts& p = m_data->Vyzvy();
    if (!n.DatumOd.isValid()) {
        app::showWarning(p, QStringLiteral("Datum OD nebyl zadán nebo má chybný formát."));
        return false;
    }
    if (!n.DatumDo.isValid()) {
        app::showWarning(p, QStringLiteral("Datum DO nebyl zadán nebo má chybný formát."));
        return false;
    }
    if (n.DatumOd > n.DatumDo) {
        app::showWarning(p, QStringLiteral("Datum DO nesmí být nižší než datum OD."));
        return false;
    }
    return true;
}

void TfrmMain::Dalsi() {
    switch (AktualniStranka()) {
    case 0:
        // With a rights object, the user's password and the form's controls are checked, and a
        // refusal keeps the wizard on page 0. Without one, the wizard goes straight on.
        if (rights::TPristupPrava* p = prava()) {
            rights::TOvladaceFormulare ovladace(*this);
            if (!p->OveritProPruvodce(m_data->Kontext.HesloUzivatele, ovladace)) {
                return;
            }
        }
        ZobrazitStranku(1);
        break;
    case 1:
        if (overitDatumy()) {
            ZobrazitStranku(2);
        }
        break;
    case 2:
        // Unticking both tax switches would leave no journal movements, so the wizard refuses to
        // go on.
        if (!m_uctyOvlDan->isChecked() && !m_uctyNEOvlDan->isChecked()) {
            app::showWarning(m_data->Vyzvy(),
                             QStringLiteral("Alespoň jeden přepínač \"jen pohyby na účtech "
                                            "Ovlivňujících nebo Neovlivňujících daň z příjmů\" "
                                            "musí zůstat aktivní."));
            return;
        }
        ZobrazitStranku(3);
        break;
    case 3:
        Dokoncit();
        break;
    default:
        break;
    }
}

// Returns true only when the computation succeeds. On failure the window stays open with an error
// status, whatever the close-after-run checkbox says.
bool TfrmMain::Dokoncit() {
    m_dalsi->setEnabled(false);
    m_zpet->setEnabled(false);
    m_zavrit->setEnabled(false);
    m_panLoop->show();
    m_prerusit->show();
    // Cleared so that an interrupt from an earlier run does not stop this one at once.
    m_data->Preruseno = false;

    // The options are updated in memory before the run; they are written to the file only in
    // closeEvent.
    UlozitOvladace();
    const TNastaveniBehu nastaveni = Nastaveni();
    bool uspech = false;
    // While set, closeEvent refuses to close the window.
    m_bezi = true;
    {
        // The result window's grids watch these tables; they are told once,
        // when the tables are complete, not at every appended record.
        ui::TControlsDisabled bezSkupin(m_data->mtSkupiny);
        ui::TControlsDisabled bezObratu(m_data->mtObraty);
        ui::TControlsDisabled bezSestavy(m_data->mtSestava);
        TPrubehOkna prubeh(*this);
        TVypocet vypocet(*m_data, nastaveni, prubeh);
        uspech = vypocet.Spustit();
    }
    m_bezi = false;
    m_data->ZavritTabulky();

    m_status->setText(uspech ? QStringLiteral("Dokončeno.")
                             : QStringLiteral("Při zpracování sestavy došlo k chybě nebo byla "
                                              "operace přerušena uživatelem."));
    m_dalsi->setEnabled(true);
    m_zpet->setEnabled(true);
    m_zavrit->setEnabled(true);
    m_prerusit->hide();
    m_panLoop->hide();
    if (!uspech) {
        return false;
    }

    // During the display callback Zaneprazdneno is false, and it is set back to true afterwards.
    PripravitVysledky(*m_data, nastaveni);
    m_data->Zaneprazdneno = false;
    if (m_zobrazitVysledky) {
        m_zobrazitVysledky(nastaveni);
    }
    m_data->Zaneprazdneno = true;
    // Closing goes through closeEvent, which saves the options once.
    if (m_zavritOkno->isChecked()) {
        close();
    }
    return true;
}

// A hidden window is left hidden. Setting and then clearing the stay-on-top flag lifts it above
// other windows and restores normal stacking.
void TfrmMain::PrenestDoPopredi() {
    if (!isVisible()) {
        return;
    }
    // Changing the flags re-creates the native window, which hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    raise();
    activateWindow();
}

// Options are loaded only on the first show, so a later show keeps what the user has set.
void TfrmMain::showEvent(QShowEvent* event) {
    // The controls get the saved options before the window is first shown.
    if (!m_ovladaceNacteny) {
        NacistOvladace();
    }
    QWidget::showEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // "Zavřít" is disabled during a run; the window's own close button must
    // not end the program under the running computation either.
    if (m_bezi) {
        event->ignore();
        return;
    }
    // m_saved makes the options file written at most once per form, and only when a file name is
    // known. If the window was never shown, the controls hold no real options, so Volby is saved
    // unchanged instead of being overwritten from defaults.
    if (!m_saved && !m_data->Kontext.SouborVoleb.isEmpty()) {
        m_saved = true;
        if (m_ovladaceNacteny) {
            UlozitOvladace();
        }
        app::UlozitVolby(*m_data);
    }
    event->accept();
}

// Minimizing the wizard minimizes the whole application through MinimalizovatAplikaci.
void TfrmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        app::MinimalizovatAplikaci();
    }
}

} // namespace arvelo::compute
