// WebForm for the page's script: `new core.WebForm()` and its calls, each
// returning JSON (WebForm.h).

#include <emscripten/bind.h>

#include "web/WebForm.h"

EMSCRIPTEN_BINDINGS(borvikp) {
    emscripten::class_<WebForm>("WebForm")
        .constructor<>()
        .function("state", &WebForm::state)
        .function("edit", &WebForm::edit)
        .function("key", &WebForm::key)
        .function("exit", &WebForm::exit)
        .function("selectCell", &WebForm::selectCell)
        .function("click", &WebForm::click)
        .function("openLink", &WebForm::openLink)
        .function("scroll", &WebForm::scroll)
        .function("paste", &WebForm::paste)
        .function("drop", &WebForm::drop)
        .function("tap", &WebForm::tap);
}
