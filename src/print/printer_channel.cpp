#include "print/printer_channel.h"

#include <cstdio>
#include <cstring>

#include "draft/draft.h"
#include "platform/platform.h"
#include "platform/printer_port.h"
#include "platform/record_resets.h"
#include "print/printer_settings.h"
#include "ui/key_codes.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

PrintingState printing = {1, 1};

void resetPrinting() { printing = {1, 1}; }

int printerReady() { return platform::openPrinterPort(); }

void closePrinter() { platform::closePrinterPort(); }

void sendToPrinter(const void* bytes, int count) {
    if (printerStatus.printerOk == 0 || count <= 0) return;
    platform::writePrinterPort(bytes, static_cast<std::size_t>(count));
}

void sendToPrinter(const char* text) { sendToPrinter(text, static_cast<int>(std::strlen(text))); }

int escapePressed() {
    platform::Backend& keyboard = platform::current();
    if (!keyboard.keyWaiting()) return 0;
    return keyboard.readKeyByte() == KEY_ESC ? 1 : 0;
}

void endPage() {
    if (printerSettings.hpCompatible != 0) sendToPrinter("\x1b*rB");
    sendToPrinter("\f");
}

void showPercent(int percent) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", percent);
    printAt(digits, 6, percent < 10 ? 3 : 2);
    outText("%    ");
}

void showPrinterError() {
    setTextColour(COLOUR_MESSAGE);
    printAt("PRINTER  ", 5, 2);
    printAt("ERROR    ", 6, 2);
    for (int i = 0; i < 4; ++i) pauseTick();
}

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::FEATURE, "printing", resetPrinting);
}  // namespace
