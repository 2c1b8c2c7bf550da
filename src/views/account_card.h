#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

namespace arvelo::app {
class Prompts;
}

namespace arvelo::views {

// One account of a year's chart of accounts, read for its card.
class TUcetniUcet {
public:
    TUcetniUcet(QString ucet, QString adresarRoku);

    // Reads the account from the year's UCOSNOVA; false with Chyba() set when
    // the table cannot be used or the account is not there.
    bool Nacti();
    // Nacti, then the card modally; on failure the error box and false.
    bool Zobraz(app::Prompts& prompts, QWidget* parent = nullptr);

    const QString& Chyba() const { return m_chyba; }
    QString Ucet;
    QString Nazev;
    quint8 DruhUctu = 0;
    quint8 UcetTyp = 0;
    quint8 UcetPodTyp = 0;
    QString Pozn;

private:
    QString m_chyba;
    QString m_slozka;
};

// "Karta účtu": number and name, kind, two kind-dependent properties, note.
class TfrmUcetniUcet final : public QDialog {
    Q_OBJECT
public:
    TfrmUcetniUcet(const TUcetniUcet& ucet, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_lblUcetNazev;
    QLabel* m_lblDruhUctu;
    QLabel* m_lblUcetText1Caption;
    QLabel* m_lblUcetText1;
    QLabel* m_lblUcetText2Caption;
    QLabel* m_lblUcetText2;
    QPlainTextEdit* m_memPoznamka;
};

} // namespace arvelo::views
