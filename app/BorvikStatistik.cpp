// Temporary empty handlers so that the window links; the statistics command,
// the box plot and the clipboard replace them.

#include "app/Borvik.h"

void TForm1::ButtonBerechne_StatClick() {}
void TForm1::BoxplotZeichnen() {}
void TForm1::ButtonClipbrdClick() {}
