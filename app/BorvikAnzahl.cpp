// Temporary empty handlers so that the window links; the count, percentage and
// sample-button handlers replace them.

#include "app/Borvik.h"

void TForm1::Button_RealfeldClick() {}
void TForm1::Button_IntFeldClick() {}
void TForm1::FeldFuellen(tFeld& /*Feld*/, tFuellArt /*Art*/) {}
void TForm1::Edit_AnzahlExit() {}
void TForm1::Edit_bisProzExit() {}
void TForm1::Edit_AnzahlKeyPress(char32_t& /*key*/) {}
void TForm1::Edit_bisProzKeyPress(char32_t& /*key*/) {}
