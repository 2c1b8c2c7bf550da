#include "report/designer/nastaveni_sestavy.h"

#include "report/model/sestava_typ.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace arvelo::report {

namespace {

QSpinBox* Cislo(const char* jmeno, int od, int doHodnoty, int hodnota) {
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(jmeno));
    s->setRange(od, doHodnoty);
    s->setValue(std::clamp(hodnota, od, doHodnoty));
    return s;
}

QLineEdit* Text(const char* jmeno, const QString& text) {
    auto* e = new QLineEdit(text);
    e->setObjectName(QString::fromLatin1(jmeno));
    return e;
}

QCheckBox* Volba(const char* jmeno, const QString& text, bool hodnota) {
    auto* c = new QCheckBox(text);
    c->setObjectName(QString::fromLatin1(jmeno));
    c->setChecked(hodnota);
    return c;
}

// Whole units shown for a real step (8.333333 as 8).
QString Cele(double krok) {
    return QString::number(static_cast<int>(krok));
}

} // namespace

TSestDlg::TSestDlg(const TSestavaTyp& s, const QString& soubor, const TRastr& rastr,
                   std::optional<TStranka> jenStranka, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TSestDlg"));
    setWindowTitle(QStringLiteral("Nastavení parametrů sestavy"));
    auto* hlavni = new QVBoxLayout(this);
    pcStranky = new QTabWidget(this);
    pcStranky->setObjectName(QStringLiteral("pcStranky"));
    hlavni->addWidget(pcStranky);

    // --- Sestava
    auto* sestava = new QWidget;
    auto* f = new QFormLayout(sestava);
    lblSoubor = new QLabel(soubor);
    lblSoubor->setObjectName(QStringLiteral("lblSoubor"));
    f->addRow(QStringLiteral("Soubor:"), lblSoubor);
    edtPopis = Text("edtPopis", s.Popis);
    f->addRow(QStringLiteral("Popis:"), edtPopis);
    edtKopie = Cislo("edtKopie", 1, 9999, s.PrintCopies);
    f->addRow(QStringLiteral("Počet tištěných kopií:"), edtKopie);
    auto* stranky = new QHBoxLayout;
    edtOdStranky = Cislo("edtOdStranky", 1, 9999, s.StartPage);
    edtDoStranky = Cislo("edtDoStranky", 1, 9999, s.EndPage);
    stranky->addWidget(edtOdStranky);
    stranky->addWidget(new QLabel(QStringLiteral("až")));
    stranky->addWidget(edtDoStranky);
    f->addRow(QStringLiteral("Tištěné stránky:"), stranky);
    edtMaxZaznamu = Cislo("edtMaxZaznamu", 0, 99999999, s.MaxRecords);
    f->addRow(QStringLiteral("Maximální počet záznamů:"), edtMaxZaznamu);

    // --- Rastr
    auto* rastrStranka = new QWidget;
    auto* r = new QFormLayout(rastrStranka);
    rbGraficky = new QRadioButton(QStringLiteral("Grafický"));
    rbGraficky->setObjectName(QStringLiteral("rbGraficky"));
    rbZnakovy = new QRadioButton(QStringLiteral("Znakový"));
    rbZnakovy->setObjectName(QStringLiteral("rbZnakovy"));
    (s.IsCharacterGrid() ? rbZnakovy : rbGraficky)->setChecked(true);
    auto* typ = new QHBoxLayout;
    typ->addWidget(rbGraficky);
    typ->addWidget(rbZnakovy);
    r->addRow(QStringLiteral("Typ rastru:"), typ);
    chckZobrazovat = Volba("chckZobrazovat", QStringLiteral("Zobrazovat rastr"), rastr.zobrazit);
    chckZarovnavat =
        Volba("chckZarovnavat", QStringLiteral("Zarovnávat do rastru"), rastr.zarovnat);
    r->addRow(chckZobrazovat);
    r->addRow(chckZarovnavat);
    edtRastrX = Text("edtRastrX", Cele(rastr.krokX));
    edtRastrY = Text("edtRastrY", Cele(rastr.krokY));
    r->addRow(QStringLiteral("Rastr X:"), edtRastrX);
    r->addRow(QStringLiteral("Rastr Y:"), edtRastrY);
    cbxRoztec = new QComboBox;
    cbxRoztec->setObjectName(QStringLiteral("cbxRoztec"));
    cbxRoztec->addItems({QStringLiteral("10 znaků/palec"), QStringLiteral("12 znaků/palec"),
                         QStringLiteral("17 znaků/palec")});
    cbxRoztec->setCurrentIndex(std::clamp(s.Mrizka.roztec, 0, 2));
    r->addRow(QStringLiteral("Rozteč znaků"), cbxRoztec);
    // Line spacing codes 0-2: 6, 4 and 3 lines per inch.
    cbxRadkovani = new QComboBox;
    cbxRadkovani->setObjectName(QStringLiteral("cbxRadkovani"));
    cbxRadkovani->addItems({QStringLiteral("6 řádků/palec"), QStringLiteral("4 řádky/palec"),
                            QStringLiteral("3 řádky/palec")});
    cbxRadkovani->setCurrentIndex(std::clamp(s.Mrizka.radkovani, 0, 2));
    r->addRow(QStringLiteral("Řádkování"), cbxRadkovani);
    // Choosing a pitch or a spacing shows its step in whole units.
    connect(cbxRoztec, &QComboBox::currentIndexChanged, this,
            [this](int i) { edtRastrX->setText(Cele(KrokZnaku(i))); });
    connect(cbxRadkovani, &QComboBox::currentIndexChanged, this,
            [this](int i) { edtRastrY->setText(Cele(KrokRadku(i))); });
    connect(rbZnakovy, &QRadioButton::toggled, this, &TSestDlg::ZmenaTypu);

    // --- Oddíly
    auto* oddily = new QWidget;
    auto* o = new QVBoxLayout(oddily);
    auto* mrizka = new QGridLayout;
    for (int k = 0; k < kPocetPevnychOddilu; ++k) {
        const TOddilSestavy& oddil = s.PevnyOddil(k);
        chckViditelny[static_cast<std::size_t>(k)] =
            Volba(QStringLiteral("chckViditelny%1").arg(k).toLatin1().constData(),
                  TOddilSestavy::NazevOddilu(k), oddil.Visible);
        edtVyska[static_cast<std::size_t>(k)] =
            Text(QStringLiteral("edtVyska%1").arg(k).toLatin1().constData(),
                 QString::number(oddil.Height));
        edtVyska[static_cast<std::size_t>(k)]->setMaximumWidth(80);
        mrizka->addWidget(chckViditelny[static_cast<std::size_t>(k)], k, 0);
        mrizka->addWidget(new QLabel(QStringLiteral("Výška:")), k, 1);
        mrizka->addWidget(edtVyska[static_cast<std::size_t>(k)], k, 2);
    }
    o->addLayout(mrizka);
    const TStrankovani& st = s.Strankovani;
    chckTeloNaNovou = Volba("chckTeloNaNovou", QStringLiteral("Nové tělo na novou stránku"),
                            st.teloNaNovouStranku);
    chckPoZacatku = Volba("chckPoZacatku", QStringLiteral("Odstránkovat po začátku sestavy"),
                          st.poZacatkuSestavy);
    chckPredKoncem = Volba("chckPredKoncem", QStringLiteral("Odstránkovat před koncem sestavy"),
                           st.predKoncemSestavy);
    chckBezHlavy = Volba("chckBezHlavy", QStringLiteral("Na první stránce netisknout hlavu"),
                         st.bezHlavyNaPrvni);
    chckBezPaty = Volba("chckBezPaty", QStringLiteral("Na poslední stránce netisknout patu"),
                        st.bezPatyNaPosledni);
    chckKonecKPate =
        Volba("chckKonecKPate", QStringLiteral("Konec sestavy zarovnat k patě"), st.konecKPate);
    for (QCheckBox* c : {chckTeloNaNovou, chckPoZacatku, chckPredKoncem, chckBezHlavy, chckBezPaty,
                         chckKonecKPate})
        o->addWidget(c);
    o->addStretch();

    const std::pair<QWidget*, QString> stranky3[] = {{sestava, QStringLiteral("Sestava")},
                                                     {rastrStranka, QStringLiteral("Rastr")},
                                                     {oddily, QStringLiteral("Oddíly")}};
    for (int i = 0; i < 3; ++i) {
        if (!jenStranka || static_cast<int>(*jenStranka) == i) {
            pcStranky->addTab(stranky3[i].first, stranky3[i].second);
        } else {
            stranky3[i].first->setParent(this);
            stranky3[i].first->hide();
        }
    }

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    btnKonec = new QPushButton(QStringLiteral("&Konec"));
    btnKonec->setObjectName(QStringLiteral("btnKonec"));
    btnKonec->setDefault(true);
    btnStorno = new QPushButton(QStringLiteral("Storno"));
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    connect(btnKonec, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnStorno, &QPushButton::clicked, this, &QDialog::reject);
    tlacitka->addWidget(btnKonec);
    tlacitka->addWidget(btnStorno);
    hlavni->addLayout(tlacitka);
    ZmenaTypu();
}

void TSestDlg::ZmenaTypu() {
    const bool znakovy = rbZnakovy->isChecked();
    cbxRoztec->setEnabled(znakovy);
    cbxRadkovani->setEnabled(znakovy);
    edtRastrX->setEnabled(!znakovy);
    edtRastrY->setEnabled(!znakovy);
    if (znakovy) {
        edtRastrX->setText(Cele(KrokZnaku(cbxRoztec->currentIndex())));
        edtRastrY->setText(Cele(KrokRadku(cbxRadkovani->currentIndex())));
    }
}

TRastr TSestDlg::Rastr() const {
    TRastr r;
    r.znakovy = rbZnakovy->isChecked();
    r.zobrazit = chckZobrazovat->isChecked();
    r.zarovnat = chckZarovnavat->isChecked();
    if (r.znakovy) {
        r.krokX = KrokZnaku(cbxRoztec->currentIndex());
        r.krokY = KrokRadku(cbxRadkovani->currentIndex());
    } else {
        // Steps that are not whole numbers of at least 1 become 8.
        const auto krok = [](const QLineEdit* e) {
            bool ok = false;
            const int v = e->text().trimmed().toInt(&ok);
            return ok && v >= 1 ? v : 8;
        };
        r.krokX = krok(edtRastrX);
        r.krokY = krok(edtRastrY);
    }
    return r;
}

void TSestDlg::Pouzij(TSestavaTyp& s) const {
    s.Popis = edtPopis->text();
    s.PrintCopies = edtKopie->value();
    s.StartPage = edtOdStranky->value();
    s.EndPage = edtDoStranky->value();
    s.MaxRecords = edtMaxZaznamu->value();

    const TRastr r = Rastr();
    s.Mrizka.typ = r.znakovy ? 1 : 0;
    s.Mrizka.roztec = cbxRoztec->currentIndex();
    s.Mrizka.radkovani = cbxRadkovani->currentIndex();
    s.Mrizka.x = static_cast<int>(r.krokX);
    s.Mrizka.y = static_cast<int>(r.krokY);
    s.PageSetup().zobrazitMrizku = r.zobrazit;
    s.PageSetup().pritahovatKMrizce = r.zarovnat;

    for (int k = 0; k < kPocetPevnychOddilu; ++k) {
        TOddilSestavy& oddil = s.PevnyOddil(k);
        oddil.Visible = chckViditelny[static_cast<std::size_t>(k)]->isChecked();
        bool ok = false;
        const int vyska = edtVyska[static_cast<std::size_t>(k)]->text().trimmed().toInt(&ok);
        if (ok && vyska >= 0)
            oddil.Height = vyska;
    }
    TStrankovani& st = s.Strankovani;
    st.teloNaNovouStranku = chckTeloNaNovou->isChecked();
    st.poZacatkuSestavy = chckPoZacatku->isChecked();
    st.predKoncemSestavy = chckPredKoncem->isChecked();
    st.bezHlavyNaPrvni = chckBezHlavy->isChecked();
    st.bezPatyNaPosledni = chckBezPaty->isChecked();
    st.konecKPate = chckKonecKPate->isChecked();
}

} // namespace arvelo::report
