/*
 * Builds the record lines of a first template for a report and runs the "Návrh nové předlohy"
 * dialog that collects the choices for it. The dialog moves fields between an available and a
 * selected list and reads the style and label options into a TNavrhPredlohy. On "&Navrhnout" it
 * passes these, with the report and the editor settings, to NavrhniPredlohu and keeps the result
 * for Predloha(). NavrhniPredlohu lays the chosen fields out either in wrapping columns or one per
 * line, adds heading and page-number records for a main report, and returns the section records
 * followed by the element records. "Ručně" and "Storno" close the dialog without generating
 * anything.
 */
#include "report/designer/nova_predloha.h"

#include "report/model/palette.h"
#include "report/model/sestava_typ.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace arvelo::report {

namespace {

// Wraps a text in double quotes and doubles any quote inside it, so ab"c becomes "ab""c". Label
// and heading texts pass through here before they go into a comma-separated record.
QString Uvozene(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

// Each record is one comma-separated QString. The values shared by every field record (height,
// font name, size, colour, style, script) are read once from the editor settings, and W and V once
// from the report's page setup.
TPredloha NavrhniPredlohu(const TSestavaTyp& s, const TNastaveniEditoru& n,
                          const TNavrhPredlohy& navrh) {
    const int W = s.PageSetup().TisknutelnaSirka();
    const int V = s.PageSetup().TisknutelnaVyska();
    const int vel = n.VelikostPismaBodu();
    const int h = n.ImplVyska;
    const QString pismo = n.ImplNazevFontu;
    const int barva = n.ImplBarvaFontu;
    const int styl = n.ImplStylFontu;
    const int sada = n.ImplSkriptFontu;
    // A field is referred to by its name when podleNazvu is set, otherwise by its index written as
    // a number, so field 4 becomes "4".
    const auto zdroj = [&](int i) {
        return navrh.podleNazvu ? s.FieldName(i) : QString::number(i);
    };
    // The label text falls back to the field name when the report gives the field no label.
    const auto popis = [&](int i) {
        const QString l = s.FieldLabel(i);
        return l.isEmpty() ? s.FieldName(i) : l;
    };
    // Label and value records of one field at a place.
    const auto popisek = [&](const QString& oddil, int i, int x, int y, int w, int zarovnani) {
        // With popisyTextem the label is a record that carries the quoted label text. Otherwise
        // the record names the field through zdroj and carries no text of its own.
        if (navrh.popisyTextem)
            return QStringLiteral("%1,1,0,%2,%3,%4,%5,%6,%7,%8,%9,%10,0,%11,%12")
                .arg(oddil)
                .arg(x)
                .arg(y)
                .arg(w)
                .arg(h)
                .arg(pismo)
                .arg(vel)
                .arg(barva)
                .arg(styl)
                .arg(zarovnani)
                .arg(sada)
                .arg(Uvozene(popis(i)));
        return QStringLiteral("%1,3,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,0,%12")
            .arg(oddil, zdroj(i))
            .arg(x)
            .arg(y)
            .arg(w)
            .arg(h)
            .arg(pismo)
            .arg(vel)
            .arg(barva)
            .arg(styl)
            .arg(zarovnani)
            .arg(sada);
    };
    // The value record always starts with T, whichever style or report kind is chosen, and takes
    // the field's own alignment.
    const auto hodnota = [&](int i, int x, int y, int w) {
        return QStringLiteral("T,2,%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,0,%11")
            .arg(zdroj(i))
            .arg(x)
            .arg(y)
            .arg(w)
            .arg(h)
            .arg(pismo)
            .arg(vel)
            .arg(barva)
            .arg(styl)
            .arg(s.FieldAlignment(i))
            .arg(sada);
    };

    // A detail prints inside its master's pages: no title, date or page number of its own.
    const bool detail = s.IsDetail();
    TPredloha prvky;
    if (!detail) {
        // Only a main report gets these three heading records. Their positions are derived from W,
        // so they follow the printable width.
        prvky << QStringLiteral("Z,1,0,0,40,%1,40,%2,24,0,1,2,0,%3,%4")
                     .arg(W)
                     .arg(pismo)
                     .arg(sada)
                     .arg(Uvozene(QStringLiteral("Nadpis sestavy")));
        prvky
            << QStringLiteral("Z,5,0,%1,0,72,20,%2,10,0,2,0,0,%3").arg(W - 72).arg(pismo).arg(sada);
        prvky << QStringLiteral("Z,1,0,%1,0,56,20,%2,10,0,2,0,0,%3,%4")
                     .arg(W - 128)
                     .arg(pismo)
                     .arg(sada)
                     .arg(Uvozene(QStringLiteral("Datum:")));
    }

    TPredloha oddily;
    if (!navrh.radkovy) {
        int x = 0, y = 0;
        for (int i : navrh.polozky) {
            // The column width grows with the field width and the font size. With vel 10 the step
            // is 10 * 3 / 4 = 7 in integer arithmetic, so a field of width 10 gets 10 * 7 + 20 =
            // 90. The width is capped at W, so one field never exceeds the page.
            const int w = std::min(W, s.FieldWidth(i) * (vel * 3 / 4) + 2 * vel);
            // A field that would cross W starts a new row, unless it is already first on its row.
            // For example, with W 500 and x at 450, a field 90 wide moves to x 0 one row lower.
            if (x > 0 && x + w > W) {
                y += h;
                x = 0;
            }
            // A detail's labels stand in its report header, printed once above its lines.
            if (navrh.popisy)
                prvky << popisek(QString::fromLatin1(detail ? "Z" : "H"), i, x, y, w,
                                 s.FieldAlignment(i));
            prvky << hodnota(i, x, y, w);
            x += w;
        }
        // Closes the last, partly filled row, so y becomes the height of all rows. Three rows with
        // h 20 end at y 60.
        if (x > 0)
            y += h;
        if (y > h) {
            // More than one row: a line between the records.
            prvky << QStringLiteral("T,7,0,0,%1,%2,3,,1,0,0,8,15,0").arg(y).arg(W);
            // The rule and the section sizes below are computed from y after these 8 are added.
            y += 8;
        }
        // Both branches add five section records numbered 0 to 4 in the same order. Those built
        // from y or y + 8 take their size from the laid-out rows; the rest use fixed numbers,
        // which differ between a detail and a main report.
        if (detail) {
            prvky << QStringLiteral("Z,7,0,0,%1,%2,3,,1,0,0,8,15,0").arg(y).arg(W);
            oddily << QStringLiteral("I,3,0,1,%1").arg(y + 8) << QStringLiteral("I,3,1,0,16")
                   << QStringLiteral("I,3,2,1,%1").arg(y) << QStringLiteral("I,3,3,0,16")
                   << QStringLiteral("I,3,4,0,32");
        } else {
            prvky << QStringLiteral("H,7,0,0,%1,%2,3,,1,0,0,8,15,0").arg(y).arg(W);
            oddily << QStringLiteral("I,3,0,1,96") << QStringLiteral("I,3,1,1,%1").arg(y + 8)
                   << QStringLiteral("I,3,2,1,%1").arg(y) << QStringLiteral("I,3,3,0,16")
                   << QStringLiteral("I,3,4,1,32");
        }
    } else {
        // Row style starts with a rule in the same section letter that the column style uses for
        // labels: Z for a detail, H otherwise.
        prvky << QStringLiteral("%1,7,0,0,5,%2,3,,1,0,0,8,15,0")
                     .arg(QLatin1String(detail ? "Z" : "H"))
                     .arg(W);
        // The label column is twelve character steps wide. With vel 10 the step is 7, so L is 84
        // and the values start at x 92.
        const int L = 12 * (vel * 3 / 4);
        int y = 0;
        for (int i : navrh.polozky) {
            // A line that would reach the printable height less 144 is not placed.
            if (y + h >= V - 144)
                break;
            if (navrh.popisy)
                prvky << popisek(QStringLiteral("T"), i, 0, y, L, 1);
            const int x = L + 8;
            // The width is capped by the space right of the labels and never falls below 3, even
            // when W is narrower than L + 8.
            const int w = std::max(3, std::min(W - x, s.FieldWidth(i) * (vel * 3 / 4) + 2 * vel));
            prvky << hodnota(i, x, y, w);
            y += h;
        }
        // The closing rule sits 8 below the last line, and section 2 is given y + 16.
        prvky << QStringLiteral("T,7,0,0,%1,%2,3,,1,0,0,8,15,0").arg(y + 8).arg(W);
        // A detail shows only its header with the rule and its lines.
        oddily << (detail ? QStringLiteral("I,3,0,1,16") : QStringLiteral("I,3,0,1,96"))
               << QStringLiteral("I,3,1,%1,16").arg(detail ? 0 : 1)
               << QStringLiteral("I,3,2,1,%1").arg(y + 16) << QStringLiteral("I,3,3,0,16")
               << QStringLiteral("I,3,4,%1,32").arg(detail ? 0 : 1);
    }
    // A detail stops here and gets no page-number records. In both returns the section records
    // come before the element records.
    if (detail)
        return oddily + prvky;
    // The page-number label and value are placed from the right edge of W, like the date in the
    // heading.
    prvky << QStringLiteral("P,1,0,%1,8,96,20,%2,10,0,2,1,0,%3,%4")
                 .arg(W - 144)
                 .arg(pismo)
                 .arg(sada)
                 .arg(Uvozene(QStringLiteral("Stránka číslo:")));
    prvky << QStringLiteral("P,5,3,%1,8,32,20,%2,10,0,2,1,0,%3").arg(W - 48).arg(pismo).arg(sada);
    return oddily + prvky;
}

// Every field of the report starts in the available list, and each item keeps its field index
// under Qt::UserRole. Navrh reads these indexes back, so the order of the selected list, set by
// the buttons or by drag and drop, becomes the field order of the template.
TDlgNovaSestava::TDlgNovaSestava(const TSestavaTyp& sestava, const TNastaveniEditoru& nastaveni,
                                 TSestDialogy* dialogy, QWidget* parent)
    : QDialog(parent), sestava_(sestava), nastaveni_(nastaveni), dialogy_(dialogy) {
    setObjectName(QStringLiteral("TDlgNovaSestava"));
    setWindowTitle(QStringLiteral("Návrh nové předlohy"));
    auto* hlavni = new QVBoxLayout(this);
    auto* seznamy = new QGridLayout;
    seznamy->addWidget(new QLabel(QStringLiteral("Dostupné položky:")), 0, 0);
    seznamy->addWidget(new QLabel(QStringLiteral("Vybrané položky:")), 0, 2);
    lbDostupne = new QListWidget;
    lbDostupne->setObjectName(QStringLiteral("lbDostupne"));
    lbVybrane = new QListWidget;
    lbVybrane->setObjectName(QStringLiteral("lbVybrane"));
    // Both lists allow multiple selection and move items by drag and drop, so items can be
    // reordered or carried across without the buttons.
    for (QListWidget* l : {lbDostupne, lbVybrane}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setDragDropMode(QAbstractItemView::DragDrop);
        l->setDefaultDropAction(Qt::MoveAction);
    }
    for (int i = 0; i < sestava.FieldCount(); ++i) {
        auto* p = new QListWidgetItem(sestava.FieldName(i), lbDostupne);
        p->setData(Qt::UserRole, i);
    }
    seznamy->addWidget(lbDostupne, 1, 0);
    auto* tlacitka = new QVBoxLayout;
    const auto tlacitko = [&](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(jmeno));
        tlacitka->addWidget(b);
        return b;
    };
    tlacitka->addStretch();
    btnPridat = tlacitko("btnPridat", QStringLiteral(">"));
    btnPridatVse = tlacitko("btnPridatVse", QStringLiteral(">>"));
    btnOdebrat = tlacitko("btnOdebrat", QStringLiteral("<"));
    btnOdebratVse = tlacitko("btnOdebratVse", QStringLiteral("<<"));
    tlacitka->addStretch();
    // The four buttons share Presun and differ only in direction and in whether every item moves.
    connect(btnPridat, &QPushButton::clicked, this,
            [this] { Presun(lbDostupne, lbVybrane, false); });
    connect(btnPridatVse, &QPushButton::clicked, this,
            [this] { Presun(lbDostupne, lbVybrane, true); });
    connect(btnOdebrat, &QPushButton::clicked, this,
            [this] { Presun(lbVybrane, lbDostupne, false); });
    connect(btnOdebratVse, &QPushButton::clicked, this,
            [this] { Presun(lbVybrane, lbDostupne, true); });
    seznamy->addLayout(tlacitka, 1, 1);
    seznamy->addWidget(lbVybrane, 1, 2);
    hlavni->addLayout(seznamy);

    auto* volby = new QHBoxLayout;
    auto* styl = new QGroupBox(QStringLiteral("Styl předlohy:"));
    auto* st = new QVBoxLayout(styl);
    rbSloupce = new QRadioButton(QStringLiteral("Sloupcový"));
    rbSloupce->setObjectName(QStringLiteral("rbSloupce"));
    rbRadky = new QRadioButton(QStringLiteral("Řádkový"));
    rbRadky->setObjectName(QStringLiteral("rbRadky"));
    // Column style and field labels are on by default. The name option starts from the editor
    // setting SledPodle.
    rbSloupce->setChecked(true);
    st->addWidget(rbSloupce);
    st->addWidget(rbRadky);
    volby->addWidget(styl);
    auto* dalsi = new QVBoxLayout;
    chckPopisy = new QCheckBox(QStringLiteral("Popisy položek"));
    chckPopisy->setObjectName(QStringLiteral("chckPopisy"));
    chckPopisy->setChecked(true);
    chckPopisyTextem = new QCheckBox(QStringLiteral("Popisy textem"));
    chckPopisyTextem->setObjectName(QStringLiteral("chckPopisyTextem"));
    chckPodleNazvu = new QCheckBox(QStringLiteral("Pol. podle názvu"));
    chckPodleNazvu->setObjectName(QStringLiteral("chckPodleNazvu"));
    chckPodleNazvu->setChecked(nastaveni.SledPodle);
    for (QCheckBox* c : {chckPopisy, chckPopisyTextem, chckPodleNazvu})
        dalsi->addWidget(c);
    volby->addLayout(dalsi);
    hlavni->addLayout(volby);

    auto* spodek = new QHBoxLayout;
    spodek->addStretch();
    btnNavrhnout = new QPushButton(QStringLiteral("&Navrhnout"));
    btnNavrhnout->setObjectName(QStringLiteral("btnNavrhnout"));
    // As the default button, it is triggered by Enter.
    btnNavrhnout->setDefault(true);
    btnRucne = new QPushButton(QStringLiteral("&Ručně"));
    btnRucne->setObjectName(QStringLiteral("btnRucne"));
    btnStorno = new QPushButton(QStringLiteral("Storno"));
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    connect(btnNavrhnout, &QPushButton::clicked, this, &TDlgNovaSestava::Navrhnout);
    // Ručně accepts with an empty Predloha(), so the caller can tell it apart only by Vysledek().
    connect(btnRucne, &QPushButton::clicked, this, [this] {
        vysledek_ = TVysledek::Rucne;
        accept();
    });
    // vysledek_ starts as Storno, so closing the window in any other way also reports Storno.
    connect(btnStorno, &QPushButton::clicked, this, [this] {
        vysledek_ = TVysledek::Storno;
        reject();
    });
    for (QPushButton* b : {btnNavrhnout, btnRucne, btnStorno})
        spodek->addWidget(b);
    hlavni->addLayout(spodek);
}

// The items to move are collected first and taken afterwards, because taking them inside the index
// loop would shift the rows and skip items. They are appended to the target in their source order.
void TDlgNovaSestava::Presun(QListWidget* z, QListWidget* kam, bool vse) {
    QList<QListWidgetItem*> polozky;
    for (int i = 0; i < z->count(); ++i)
        if (vse || z->item(i)->isSelected())
            polozky.append(z->item(i));
    for (QListWidgetItem* p : polozky)
        kam->addItem(z->takeItem(z->row(p)));
}

// Reads the current state of the widgets each time it is called. The field indexes come from
// Qt::UserRole, in the order the selected list shows them.
TNavrhPredlohy TDlgNovaSestava::Navrh() const {
    TNavrhPredlohy n;
    for (int i = 0; i < lbVybrane->count(); ++i)
        n.polozky.append(lbVybrane->item(i)->data(Qt::UserRole).toInt());
    n.radkovy = rbRadky->isChecked();
    n.popisy = chckPopisy->isChecked();
    n.popisyTextem = chckPopisyTextem->isChecked();
    n.podleNazvu = chckPodleNazvu->isChecked();
    return n;
}

void TDlgNovaSestava::Navrhnout() {
    const TNavrhPredlohy n = Navrh();
    // An empty selection leaves the dialog open. The message appears only when a dialog service
    // was given.
    if (n.polozky.isEmpty()) {
        if (dialogy_ != nullptr)
            dialogy_->Zprava(TSestDialogy::TDruh::Informace, QStringLiteral("Informace"),
                             QStringLiteral("Nebyly vybrány žádné položky. Návrh nemůže být "
                                            "proveden!"));
        return;
    }
    // The template is stored before accept(), so Predloha() is ready as soon as the dialog closes.
    predloha_ = NavrhniPredlohu(sestava_, nastaveni_, n);
    vysledek_ = TVysledek::Navrhnout;
    accept();
}

} // namespace arvelo::report
