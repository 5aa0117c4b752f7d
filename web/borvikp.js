// The page's binding: it forwards the page's events to the program's model
// (C++, compiled to WebAssembly in borvikp-core.js) and draws what the model
// answers. It decides nothing of its own: every character typed, every check,
// message, result text and plot line comes from the model.
//
// The model is a WebForm (web/WebForm.h) with one call per kind of event;
// each call returns a reaction as JSON: the effects in the order the window
// carries them out (message and error boxes, beep, focus, clipboard,
// announcement), and for an edit the field's text and caret as they are now.
// After each call the page draws the model's state anew (only what changed).
"use strict";

(function () {
    const page = {
        model: null,
        state: null,
        // The control whose exit check has not run yet: the one the user was
        // last in. Its check runs when another control of the page takes the
        // focus, as in the window, where the focus moving to nothing (a click
        // on the page's background) runs no check.
        owner: null,
        // After an exit check kept the focus: the control whose click that
        // moved it away is dropped.
        dropClickOn: null,
        // Effects wait while a box is open; the next box opens when it closes.
        boxes: [],
        boxOpen: false,
        afterBoxes: [],
        // What the page has shown and played, for the page's tests.
        log: [],
        audio: null,
    };
    window.borvikPage = page;
    page.react = (json) => react(json);

    const $ = (id) => document.getElementById(id);
    const TABLE = "StringGrid1";
    const FIELDS = ["Edit_Anzahl", "Edit_bisProz"];
    const BUTTONS = ["ButtonBerechne_Stat", "Button_Realfeld", "Button_IntFeld", "ButtonClipbrd",
        "Button_Link", "Button_Ergebnisse"];

    // The control of the model that an element of the page belongs to.
    function controlOf(element) {
        if (!element || !element.closest) return null;
        if (element.closest("#" + TABLE)) return TABLE;
        const id = element.id;
        if (FIELDS.includes(id) || BUTTONS.includes(id) || id === "ScrollBar1") return id;
        if (element.classList && element.classList.contains("value")) return id;
        return null;
    }

    function cellInput(row) {
        return document.querySelector(`#${TABLE} input[data-row="${row}"]`);
    }

    function elementOf(control, row) {
        if (control === TABLE) return cellInput(row || page.state.current || 1);
        return $(control);
    }

    // ---- carrying out the model's answers -------------------------------

    function react(json) {
        const reaction = JSON.parse(json);
        render();
        for (const effect of reaction.effects) {
            page.boxes.push(effect);
        }
        runEffects();
        return reaction;
    }

    function runEffects() {
        while (!page.boxOpen && page.boxes.length > 0) {
            const effect = page.boxes.shift();
            switch (effect.kind) {
            case "message":
            case "error":
                page.log.push(`${effect.kind}: ${effect.text}`);
                openBox(effect);
                return;
            case "beep":
                page.log.push("beep");
                beep();
                break;
            case "focus":
                focusControl(effect.control, effect.row, effect.selectAll);
                break;
            case "selectCell":
                focusControl(TABLE, effect.row);
                break;
            case "focusNext":
                focusNext();
                break;
            case "clearSelection":
                break;
            case "announce":
                announce(effect.text);
                break;
            case "clipboardText":
                page.log.push(`clipboard text: ${effect.text}`);
                if (navigator.clipboard) navigator.clipboard.writeText(effect.text).catch(() => {});
                break;
            case "clipboardLink": {
                // The page's own address, with the sample as its fragment.
                const link = location.href.split("#")[0] + "#" + effect.text;
                page.log.push(`clipboard link: ${link}`);
                if (navigator.clipboard) navigator.clipboard.writeText(link).catch(() => {});
                break;
            }
            case "clipboardPicture":
                page.log.push(`clipboard: ${page.state.plot.width}x${page.state.plot.height}`);
                plotToClipboard();
                break;
            }
        }
        if (!page.boxOpen) {
            const after = page.afterBoxes.splice(0);
            after.forEach((run) => run());
        }
    }

    function openBox(effect) {
        const dialog = $("message");
        dialog.classList.toggle("error", effect.kind === "error");
        $("message_title").textContent = page.state.title;
        $("message_text").textContent = effect.text;
        page.boxOpen = true;
        const active = document.activeElement;
        if (active && !dialog.contains(active)) {
            page.focusBeforeBox = active;
            page.selectionBeforeBox = active.selectionStart !== undefined && active.selectionStart !== null
                ? [active.selectionStart, active.selectionEnd] : null;
        }
        dialog.showModal();
        $("message_ok").focus();
    }

    function boxClosed() {
        page.boxOpen = false;
        // The press whose click an exit check dropped ended while the box was open.
        page.dropClickOn = null;
        // As a message box does, the closed box gives the focus back to the
        // control that had it; an effect that follows may move it on.
        const back = page.focusBeforeBox;
        page.focusBeforeBox = null;
        if (back && back.isConnected && back !== document.body) {
            back.focus();
            const selection = page.selectionBeforeBox;
            if (selection) back.setSelectionRange(selection[0], selection[1]);
        }
        runEffects();
    }

    function focusControl(control, row, selectAll, keepScroll) {
        const element = elementOf(control, row);
        if (!element) return;
        // The model moved the focus itself: the control it leaves has had its
        // exit check, the one it enters is the new owner.
        page.owner = control;
        element.focus({ preventScroll: Boolean(keepScroll) });
        if (selectAll) element.select();
    }

    // The next control in the model's order of the page, as Tab moves: the
    // exit check of the control that has the focus runs when the next one
    // takes it.
    function focusNext() {
        const order = page.state.tabOrder;
        const at = order.indexOf(controlOf(document.activeElement));
        const next = elementOf(order[(at + 1) % order.length]);
        if (next) next.focus();
    }

    function announce(text) {
        const region = $("Ansage");
        region.textContent = "";
        // A new text node, so that a screen reader hears the same text again.
        setTimeout(() => { region.textContent = text; }, 50);
    }

    function beep() {
        try {
            const Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            page.audio = page.audio || new Context();
            const tone = page.audio.createOscillator();
            const gain = page.audio.createGain();
            tone.frequency.value = 880;
            gain.gain.value = 0.1;
            tone.connect(gain).connect(page.audio.destination);
            tone.start();
            tone.stop(page.audio.currentTime + 0.12);
        } catch (e) {
            // No sound: the message box that follows tells the same.
        }
    }

    // ---- drawing the model's state ---------------------------------------

    function render() {
        const state = JSON.parse(page.model.state());
        const before = page.state;
        page.state = state;
        for (const [name, text] of Object.entries(state.fields)) {
            const element = $(name);
            if (element && element.value !== text) element.value = text;
            if (element && element.classList.contains("value")) renderResult(element, text, state.ways[name]);
        }
        if (!before) $("StringGrid1_help").textContent = state.tableHelp;
        const bar = $("ScrollBar1");
        bar.min = state.scroll.min;
        bar.max = state.scroll.max;
        if (Number(bar.value) !== state.scroll.position) bar.value = state.scroll.position;
        bar.setAttribute("aria-valuetext", String(state.scroll.position));
        renderRows(before ? before.rows : [], state.rows);
        renderPrint(state.header, state.rows);
        if (!before || JSON.stringify(before.plot) !== JSON.stringify(state.plot)) {
            renderPlot(state.plot);
            $("Image1_description").textContent = state.plotDescription;
        }
    }

    // A result field's tooltip is its whole text and the way to its value;
    // the way is its description, read by a screen reader with the field.
    function renderResult(field, text, way) {
        const title = way ? `${text}\n${way}` : text;
        if (field.title !== title) field.title = title;
        let said = $(field.id + "_way");
        if (!said) {
            said = document.createElement("span");
            said.id = field.id + "_way";
            said.className = "visually-hidden";
            field.after(said);
            field.setAttribute("aria-describedby", said.id);
        }
        if (said.textContent !== way) said.textContent = way;
    }

    // The table for the printed page: every row, in columns of at most
    // PRINT_ROWS rows side by side.
    const PRINT_ROWS = 25;
    function renderPrint(header, rows) {
        const key = JSON.stringify(rows.map((row) => row.slice(0, 3)));
        const frame = $("print_data");
        if (frame.dataset.rows === key) return;
        frame.dataset.rows = key;
        frame.replaceChildren();
        for (let first = 0; first < rows.length; first += PRINT_ROWS) {
            const table = document.createElement("table");
            const head = table.createTHead().insertRow();
            for (const text of header) head.insertCell().textContent = text;
            const body = table.createTBody();
            for (const row of rows.slice(first, first + PRINT_ROWS)) {
                const line = body.insertRow();
                for (const text of row.slice(0, 3)) line.insertCell().textContent = text;
            }
            frame.append(table);
        }
    }

    function renderRows(oldRows, rows) {
        const body = $(TABLE + "_rows");
        while (body.rows.length > rows.length) body.deleteRow(-1);
        while (body.rows.length < rows.length) {
            const r = body.rows.length + 1;
            const tr = body.insertRow(-1);
            const number = document.createElement("th");
            number.scope = "row";
            tr.appendChild(number);
            const xi = tr.insertCell(-1);
            xi.className = "xi";
            const input = document.createElement("input");
            input.type = "text";
            input.inputMode = "decimal";
            input.autocomplete = "off";
            input.spellcheck = false;
            input.dataset.row = r;
            xi.appendChild(input);
            const sorted = tr.insertCell(-1);
            sorted.className = "sortiert";
        }
        // One cell of the table is in the page's tab order: the current one,
        // or the first; the arrow keys move within the table.
        const current = page.state.current || 1;
        if (page.tabRow !== current || oldRows.length !== rows.length) {
            [...body.rows].forEach((tr, i) => {
                tr.cells[1].firstChild.tabIndex = i + 1 === current ? 0 : -1;
            });
            page.tabRow = current;
        }
        rows.forEach((cells, i) => {
            const old = oldRows[i];
            if (old && old.length === cells.length && old.every((text, k) => text === cells[k])) return;
            const tr = body.rows[i];
            tr.cells[0].textContent = cells[0];
            const input = tr.cells[1].firstChild;
            if (input.value !== cells[1]) input.value = cells[1];
            tr.cells[2].textContent = cells[2];
            input.setAttribute("aria-label", cells[4]);
            input.setAttribute("aria-description", spokenDescription(cells));
        });
    }

    // What a screen reader says of a cell beyond its name and text: the
    // model's spoken text (the sorted value) where it says more than the text.
    function spokenDescription(cells) {
        return cells[3] === cells[1] ? "" : cells[3];
    }

    // A move within the table, as Chromium reports it, is read without the
    // row: the caret in the new cell comes before its focus, and Orca takes a
    // caret after an arrow key for a move within a text and reads the text
    // alone. So the cell that a move reaches says its name as a new
    // description once the focus is there, which Orca reads for the control
    // with the focus (Firefox reports the focus first and reads the name with
    // it); the cell's own description comes back as it loses the focus.
    const ROW_SPOKEN_AFTER = 150;
    function speakRow(input) {
        setTimeout(() => {
            const cells = page.state.rows[Number(input.dataset.row) - 1];
            if (document.activeElement !== input || !cells) return;
            input.setAttribute("aria-description",
                               [cells[4], spokenDescription(cells)].filter(Boolean).join(", "));
            input.addEventListener("focusout", () => {
                const now = page.state.rows[Number(input.dataset.row) - 1];
                if (now) input.setAttribute("aria-description", spokenDescription(now));
            }, { once: true });
        }, ROW_SPOKEN_AFTER);
    }

    // The plot as the model draws it: a white picture, the pixels its lines
    // paint as black rectangles, then each label on an opaque white box as
    // wide as its text and one character cell (17 pixels) high.
    const SVG = "http://www.w3.org/2000/svg";
    const LABEL_HEIGHT = 17;
    const LABEL_FONT = 15;
    const LABEL_BASELINE = 14;
    function renderPlot(plot) {
        const svg = $("Image1");
        svg.setAttribute("width", plot.width);
        svg.setAttribute("height", plot.height);
        svg.setAttribute("viewBox", `0 0 ${plot.width} ${plot.height}`);
        while (svg.firstChild) svg.removeChild(svg.firstChild);
        const add = (name, attributes, text) => {
            const node = document.createElementNS(SVG, name);
            for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
            if (text !== undefined) node.textContent = text;
            svg.appendChild(node);
            return node;
        };
        add("rect", { x: 0, y: 0, width: plot.width, height: plot.height, fill: "#fff" });
        for (const [x, y, width, height] of plot.pixels) {
            add("rect", { x, y, width, height, fill: "#000", "shape-rendering": "crispEdges" });
        }
        for (const label of plot.labels) {
            const box = add("rect", { x: label.x, y: label.top, width: 0, height: LABEL_HEIGHT,
                                      fill: "#fff", "shape-rendering": "crispEdges" });
            const text = add("text", { x: label.x, y: label.top + LABEL_BASELINE,
                                       "font-family": "Liberation Sans, Arial, sans-serif",
                                       "font-size": LABEL_FONT, fill: "#000",
                                       "xml:space": "preserve" }, label.text);
            box.setAttribute("width", Math.ceil(text.getComputedTextLength()));
        }
    }

    // ---- the plot as a picture --------------------------------------------

    function plotPicture() {
        const svg = $("Image1");
        const plot = page.state.plot;
        const source = new XMLSerializer().serializeToString(svg);
        const url = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(source);
        return new Promise((resolve, reject) => {
            const image = new Image();
            image.onload = () => {
                const canvas = document.createElement("canvas");
                canvas.width = plot.width;
                canvas.height = plot.height;
                canvas.getContext("2d").drawImage(image, 0, 0);
                canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no PNG"))),
                              "image/png");
            };
            image.onerror = () => reject(new Error("no picture"));
            image.src = url;
        });
    }

    // A page being left (reloaded, or another page opened) may find the
    // picture's clipboard write refused: WebKit refuses one still on its way
    // when a navigation starts. The download offered then would cancel that
    // navigation, so none is; a press on the page after it means it stays.
    let leaving = false;
    window.addEventListener("beforeunload", () => { leaving = true; });
    window.addEventListener("pageshow", () => { leaving = false; });
    document.addEventListener("pointerdown", () => { leaving = false; }, true);
    document.addEventListener("keydown", () => { leaving = false; }, true);

    function plotToClipboard() {
        const picture = plotPicture();
        const download = () =>
            picture.then((blob) => {
                const link = document.createElement("a");
                link.href = URL.createObjectURL(blob);
                link.download = "boxplot.png";
                document.body.appendChild(link);
                link.click();
                link.remove();
                setTimeout(() => URL.revokeObjectURL(link.href), 10000);
                page.log.push("download: boxplot.png");
            });
        if (navigator.clipboard && window.ClipboardItem && navigator.clipboard.write) {
            // Safari wants the promise of the picture inside the click itself.
            navigator.clipboard.write([new ClipboardItem({ "image/png": picture })])
                .then(() => page.log.push("clipboard picture written"))
                .catch(() => leaving || download());
        } else {
            download();
        }
    }

    // ---- from the page's events to the model ------------------------------

    // Runs the exit check of the control the user was in before control takes
    // the focus; false when the check kept the focus there.
    function leaveOwnerFor(control) {
        const owner = page.owner;
        if (owner && owner !== control) {
            const reaction = react(page.model.exit(owner));
            if (reaction.keepFocus) {
                page.afterBoxes.push(() => focusControl(owner, page.state.current));
                runEffects();
                return false;
            }
        }
        page.owner = control;
        return true;
    }

    function onFocusIn(event) {
        if (page.boxOpen) return;
        const control = controlOf(event.target);
        if (!control || !leaveOwnerFor(control)) return;
        if (control !== TABLE) return;
        const row = Number(event.target.dataset.row || 0);
        const reaction = react(page.model.selectCell(row));
        if (reaction.refused) {
            focusControl(TABLE, page.state.current);
            return;
        }
        // What the model selects of the cell; the mouse button's release
        // would put the caret in its place.
        event.target.setSelectionRange(reaction.anchor, reaction.caret);
        page.selectedOnFocus = event.target;
        if (controlOf(event.relatedTarget) === TABLE) speakRow(event.target);
    }

    function onMouseUp(event) {
        if (page.selectedOnFocus === event.target) {
            event.preventDefault();
        }
        page.selectedOnFocus = null;
    }

    // A press on a control counts as taking the focus, before the control acts:
    // on browsers whose buttons take no focus on a click, too.
    function onPointerDown(event) {
        if (page.boxOpen) return;
        const control = controlOf(event.target);
        if (event.pointerType === "touch" && control &&
            JSON.parse(page.model.tap(control)).selectAll) {
            page.tappedField = event.target;
        }
        if (!control || control === page.owner) return;
        if (!leaveOwnerFor(control)) {
            event.preventDefault();
            page.dropClickOn = event.target;
        }
    }

    function onClick(event) {
        if (page.tappedField === event.target) {
            // After the browser has put the caret where the finger was.
            const field = event.target;
            page.tappedField = null;
            setTimeout(() => field.select(), 0);
        }
        if (page.dropClickOn) {
            const dropped = page.dropClickOn === event.target || page.dropClickOn.contains(event.target);
            page.dropClickOn = null;
            if (dropped) {
                event.preventDefault();
                event.stopImmediatePropagation();
                return;
            }
        }
        const control = controlOf(event.target);
        if (BUTTONS.includes(control) && !page.boxOpen) {
            if (!leaveOwnerFor(control)) return;
            react(page.model.click(control));
        }
    }

    // Every way text reaches a field (keys, an input method, dictation, a
    // drop, a paste, an assistive tool) ends in the field's input event: the
    // model gets the field's new text and answers with the text it keeps,
    // each new character having passed the field's key filter.
    function onInput(event) {
        const control = controlOf(event.target);
        if (control === "ScrollBar1") {
            react(page.model.scroll(Number(event.target.value)));
            return;
        }
        if (!control || event.target.readOnly) return;
        const input = event.target;
        const row = control === TABLE ? Number(input.dataset.row) : 0;
        const [from, to] = page.selectionBefore && page.selectionBefore[0] === input
            ? page.selectionBefore.slice(1) : [-1, -1];
        page.selectionBefore = null;
        // A paste of the field's own (its menu, Shift+Insert) meets no key filter.
        const pasted = event.inputType === "insertFromPaste";
        const reaction = react(page.model.edit(control, row, input.value, input.selectionEnd ?? 0,
                                               from ?? -1, to ?? -1, pasted));
        if (reaction.text !== undefined) {
            const target = control === TABLE ? cellInput(row) : input;
            if (target.value !== reaction.text) target.value = reaction.text;
            if (document.activeElement === target) {
                target.setSelectionRange(reaction.anchor, reaction.caret);
            }
        }
    }

    // What the edit that follows replaces: the selection before it.
    function onBeforeInput(event) {
        const input = event.target;
        if (input.selectionStart !== undefined && input.selectionStart !== null) {
            page.selectionBefore = [input, input.selectionStart, input.selectionEnd];
        }
    }

    // How many rows the table shows at once, for Page Up and Page Down.
    function pageRows() {
        const frame = $(TABLE + "_frame");
        const row = cellInput(1);
        const height = row ? row.closest("tr").offsetHeight : 0;
        return height > 0 ? Math.max(1, Math.floor(frame.clientHeight / height) - 1) : 1;
    }

    // Every key on a control goes to the model, which says whether it takes
    // it (then the browser's own handling must not follow) and what the
    // table's cell shows after it.
    function onKeyDown(event) {
        if (page.boxOpen) return;
        const control = controlOf(event.target);
        if (!control || event.isComposing) return;
        const input = event.target;
        const row = control === TABLE ? Number(input.dataset.row) : 0;
        const reaction = react(page.model.key(control, row, event.key, event.shiftKey,
                                              event.ctrlKey || event.metaKey, event.altKey,
                                              pageRows()));
        if (!reaction.taken) return;
        event.preventDefault();
        const cell = control === TABLE ? cellInput(row) : null;
        if (cell && reaction.text !== undefined) {
            cell.value = reaction.text;
            // The cell the key was on, where it stays current.
            if (document.activeElement === cell) {
                cell.setSelectionRange(reaction.anchor, reaction.caret);
            }
        }
    }

    // The page's paste onto the table (Ctrl+V, the menu, a long tap): a
    // column, or with the edit open its text as it stands, which the browser
    // then puts in and reports as an input event.
    function onPaste(event) {
        const control = controlOf(event.target);
        if (control !== TABLE) return;
        const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
        const reaction = react(page.model.paste(Number(event.target.dataset.row), text));
        if (!reaction.asText) event.preventDefault();
    }

    // No control takes text dragged onto it.
    function onDrag(event) {
        const control = controlOf(event.target);
        if (!control) return;
        if (JSON.parse(page.model.drop(control)).refused) {
            event.preventDefault();
            if (event.dataTransfer) event.dataTransfer.dropEffect = "none";
        }
    }

    function start(core) {
        page.model = new core.WebForm();
        render();
        const main = $("form1");
        main.addEventListener("focusin", onFocusIn);
        main.addEventListener("pointerdown", onPointerDown, true);
        main.addEventListener("click", onClick, true);
        main.addEventListener("mouseup", onMouseUp);
        main.addEventListener("beforeinput", onBeforeInput);
        main.addEventListener("input", onInput);
        main.addEventListener("keydown", onKeyDown);
        main.addEventListener("paste", onPaste);
        main.addEventListener("dragover", onDrag);
        main.addEventListener("drop", onDrag);
        $("message").addEventListener("close", boxClosed);
        main.setAttribute("aria-busy", "false");

        // As in the window: the model's start focus; the page still opens at
        // its top, with the table's head in sight.
        focusControl(page.state.startFocus, 0, false, true);
        // A link's sample fills the table as a pasted column does; a new
        // fragment in the address does so too, and Ctrl+Z on the table
        // takes it back.
        react(page.model.openLink(location.hash.slice(1)));
        window.addEventListener("hashchange", () => react(page.model.openLink(location.hash.slice(1))));
        document.documentElement.dataset.ready = "true";
        // The first frame painted with the start-up sample, for the page's
        // measurement (scripts/web-measure.py).
        requestAnimationFrame(() => setTimeout(() => { page.painted = performance.now(); }, 0));
    }

    // Served over http(s), the page keeps its files for the next visit
    // without a network (sw.js); opened from a folder it needs none.
    if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
        navigator.serviceWorker.register("sw.js").catch(() => {});
    }

    // The core with WebAssembly's own exceptions, or, where the browser has
    // none (Safari before 15.2) or they fail, the same core with emcc's
    // exceptions in JavaScript, slower but the same. A browser without
    // WebAssembly or <dialog> gets a word on which browser it needs.
    // The probe: a module with one function that is a try and a catch.
    const EXCEPTIONS_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2,
        1, 0, 13, 3, 1, 0, 0, 10, 9, 1, 7, 0, 6, 64, 7, 0, 11, 11]);

    function secondCore() {
        return new Promise((resolve, reject) => {
            const script = document.createElement("script");
            script.src = "borvikp-core-js.js";
            script.onload = () => resolve(window.BorvikPCore());
            script.onerror = () => reject(new Error("borvikp-core-js.js"));
            document.head.appendChild(script);
        }).then((core) => {
            page.core = "javascript exceptions";
            return core;
        });
    }

    function tooOld() {
        const main = $("form1");
        main.textContent = "";
        const note = document.createElement("p");
        note.id = "too_old";
        note.textContent = "Diese Seite braucht einen neueren Browser: Safari ab 15.4, " +
            "Chrome oder Edge ab 79, Firefox ab 98.";
        main.appendChild(note);
        main.setAttribute("aria-busy", "false");
        document.documentElement.dataset.ready = "too old";
    }

    if (typeof WebAssembly !== "object" || typeof HTMLDialogElement !== "function") {
        tooOld();
        return;
    }
    const ownExceptions = typeof window.BorvikPCore === "function" &&
        WebAssembly.validate(EXCEPTIONS_PROBE);
    page.core = "webassembly exceptions";
    (ownExceptions ? window.BorvikPCore().catch(secondCore) : secondCore()).then(start, tooOld);
})();
