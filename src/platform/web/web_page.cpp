#include "platform/web/web_page.h"

#include <emscripten.h>

// The page's canvas is Module.canvas; index.html sets it before the program
// starts.

EM_JS(void, pageShowFrame, (const uint8_t* rgba), {
    var canvas = Module['canvas'];
    if (!canvas) return;
    if (!Module.tavelinContext) Module.tavelinContext = canvas.getContext('2d');
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4);
    Module.tavelinContext.putImageData(new ImageData(pixels, 640, 480), 0, 0);
    Module.tavelinFrames = (Module.tavelinFrames || 0) + 1;
    if (Module.tavelinFrames === 1) Module.tavelinFirstFrameMs = performance.now();
    if (Module['frameShown']) Module['frameShown']();
});

EM_JS(void, pageShowPointer, (bool shown), {
    var canvas = Module['canvas'];
    if (canvas) canvas.style.cursor = shown ? 'default' : 'none';
});

EM_JS(void, pageRingBell, (), {
    try {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        if (!Module.tavelinAudio) Module.tavelinAudio = new Context();
        var audio = Module.tavelinAudio;
        if (audio.state === 'suspended') audio.resume();
        var tone = audio.createOscillator();
        var level = audio.createGain();
        tone.type = 'square';
        tone.frequency.value = 800;
        level.gain.value = 0.12;
        tone.connect(level);
        level.connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.1);
    } catch (error) {
        // A page without sound keeps a silent bell.
    }
});

// The wake-up is deferred to a fresh task: the event handler that calls
// pageWake is itself running compiled code, which must return before the
// program's stack is rewound.
EM_JS(void, pageWait, (int milliseconds), {
    return Asyncify.handleSleep(function(wakeUp) {
        var done = false;
        var timer = 0;
        var finish = function() {
            if (done) return;
            done = true;
            clearTimeout(timer);
            Module.tavelinWake = null;
            wakeUp();
        };
        timer = setTimeout(finish, milliseconds);
        Module.tavelinWake = finish;
    });
});

EM_JS(void, pageSetTitle, (const char* title), {
    document.title = UTF8ToString(title);
});

EM_JS(void, pageWake, (), {
    var wake = Module.tavelinWake;
    if (wake) setTimeout(wake, 0);
});

EM_JS(void, pageScreenPoint, (double clientX, double clientY, int* x, int* y), {
    var canvas = Module['canvas'];
    var box = canvas.getBoundingClientRect();
    var width = box.width > 0 ? box.width : 640;
    var height = box.height > 0 ? box.height : 480;
    HEAP32[x >> 2] = Math.floor((clientX - box.left) * 640 / width);
    HEAP32[y >> 2] = Math.floor((clientY - box.top) * 480 / height);
});

// The page keeps its queues (index.html): Module.takeImport gives the next
// staged import as { from, name, replace } or null, Module.importDone hears
// the outcome; Module.takeRequest and Module.takeKey give the next request
// or key as a string, or null.
EM_JS(int, pageTakeImport, (char* from, char* name, int size, int* replace), {
    var next = Module['takeImport'] ? Module['takeImport']() : null;
    if (!next) return 0;
    stringToUTF8(next.from, from, size);
    stringToUTF8(next.name, name, size);
    HEAP32[replace >> 2] = next.replace ? 1 : 0;
    return 1;
});

EM_JS(void, pageImportDone, (const char* from, int outcome, const char* message), {
    if (Module['importDone']) Module['importDone'](UTF8ToString(from), outcome, UTF8ToString(message));
});

EM_JS(int, pageTakeRequest, (char* request, int size), {
    var next = Module['takeRequest'] ? Module['takeRequest']() : null;
    if (!next) return 0;
    stringToUTF8(next, request, size);
    return 1;
});

EM_JS(void, pageOfferDownload, (const char* name, const uint8_t* bytes, int count), {
    if (Module['offerDownload']) Module['offerDownload'](UTF8ToString(name), HEAPU8.slice(bytes, bytes + count));
});

EM_JS(void, pageSetState, (bool draftChanged, bool readingText, const char* draftName), {
    if (Module['programState']) {
        Module['programState']({ draftChanged: !!draftChanged, readingText: !!readingText,
                                 draftName: UTF8ToString(draftName) });
    }
});

EM_JS(bool, pageKeyWaiting, (), {
    return Module['keyWaiting'] ? !!Module['keyWaiting']() : false;
});

EM_JS(int, pageTakeKey, (char* key, int size), {
    var next = Module['takeKey'] ? Module['takeKey']() : null;
    if (!next) return 0;
    stringToUTF8(next, key, size);
    return 1;
});

EM_JS(void, pageShowKeys, (const char* guide), {
    if (Module['showKeys']) Module['showKeys'](UTF8ToString(guide));
});

// The page keeps its request for a draft sheet (index.html):
// Module.takeSheet answers whether one waits, Module.sheetDone hears the
// outcome.
EM_JS(int, pageTakeSheetRequest, (), {
    return Module['takeSheet'] && Module['takeSheet']() ? 1 : 0;
});

EM_JS(void, pageSheetDone, (const char* path, int written, const char* message), {
    if (Module['sheetDone']) Module['sheetDone'](UTF8ToString(path), written !== 0, UTF8ToString(message));
});
