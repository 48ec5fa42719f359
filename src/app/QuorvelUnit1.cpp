// The window's life, and the global that holds it.
#include "QuorvelUnit1.h"

#include "UnitState.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    ResetUnitGlobals();
}

// FormDestroy reaches the window through Form1, so it runs here at the latest, before the global
// lets go of the window.
TForm1::~TForm1() {
    DoDestroy();
    if (Form1 == this) Form1 = nullptr;
}
