// The table routines of the main unit and the handlers of StringGrid1.

#include "app/Borvik.h"
#include "input/UZahlText.h"
#include "input/UZahlenEditfeldCheck.h"
#include "table/UStringGrid.h"

void TForm1::TabelleVorbereiten() {
    StringGrid1->setRowCount(Anzahl + 1);
    StringGrid1->setCells(SpalteNr, 0, QStringLiteral("Nr"));
    StringGrid1->setCells(SpalteXi, 0, QStringLiteral("xi"));
    StringGrid1->setCells(SpalteSortiert, 0, QStringLiteral("sortiert"));
    for (int r = 1; r <= Anzahl; ++r) {
        StringGrid1->setCells(SpalteNr, r, QString());
        StringGrid1->setCells(SpalteXi, r, QString());
        StringGrid1->setCells(SpalteSortiert, r, QString());
    }
}

void TForm1::FelderAnzeigen() {
    TabelleVorbereiten();
    // resize keeps the first values and fills added places with 0.
    FeldXi.resize(static_cast<std::size_t>(Anzahl), 0.0);
    FeldSortiert.resize(static_cast<std::size_t>(Anzahl), 0.0);
    for (int r = 1; r <= Anzahl; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        StringGrid1->setCells(SpalteNr, r, QString::fromStdString(wholeNumberText(r)));
        StringGrid1->setCells(SpalteXi, r, QString::fromStdString(FormatFest(FeldXi[i])));
        StringGrid1->setCells(SpalteSortiert, r,
                              QString::fromStdString(FormatFest(FeldSortiert[i])));
    }
}

void TForm1::TabelleLesen(bool& AlleNull, bool& Gueltig) {
    Gueltig = true;
    AlleNull = true;
    for (int r = 1; r <= Anzahl; ++r) {
        const std::string text = StringGrid1->Cells(SpalteXi, r).toStdString();
        Extended value = 0;
        std::int32_t position = 0;
        if (!IstRealZahl(text, value, position)) {
            Gueltig = false;
            return;
        }
        // Plain comparison without tolerance: 0,0000001 counts as a value.
        if (TextZuReal(text) != 0.0) {
            AlleNull = false;
        }
    }
    if (AlleNull) {
        return;
    }
    for (int r = 1; r <= Anzahl; ++r) {
        FeldXi[static_cast<std::size_t>(r - 1)] =
            TextZuReal(StringGrid1->Cells(SpalteXi, r).toStdString());
    }
}

// Column "sortiert" is the command's output and never current. Every move asks
// here first, so Right, End and Tab from column "xi" and a click on "sortiert"
// leave the current cell where it is, and so does Enter (GridTasteGedrueckt
// asks for the cell to the right of "xi").
void TForm1::StringGrid1SelectCell(int col, int /*row*/, bool& canSelect) {
    if (col == SpalteSortiert) {
        canSelect = false;
    }
}

// Column "sortiert" is never current, so a screen reader would never reach
// it: a cell of "xi" is spoken with its row's sorted value ("6,000, sortiert
// 2,000") once the command has filled the column; before that it holds only
// zeros.
QString TForm1::spokenCellText(int col, int row) const {
    const QString text = StringGrid1->Cells(col, row);
    if (col != SpalteXi || !m_sortiertGefuellt) {
        return text;
    }
    return text + QStringLiteral(", ") + StringGrid1->Cells(SpalteSortiert, 0) + u' ' +
           StringGrid1->Cells(SpalteSortiert, row);
}

void TForm1::StringGrid1KeyPress(char32_t& key) {
    TabellenTastenFilter(key);
}

void TForm1::StringGrid1KeyDown(std::uint16_t& key) {
    GridTasteGedrueckt(*StringGrid1, key);
}

void TForm1::StringGrid1Exit() {
    GridAuswahlAufheben(*StringGrid1);
}
