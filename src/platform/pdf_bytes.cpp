/*
 * Starts a libharu document and later turns it into bytes in a string. noteError sets the caller's
 * flag on any library error, so drawing code can run on and the flag is examined at the end.
 */
#include "platform/pdf_bytes.h"

namespace platform {

namespace {

// The library's errors are collected, not thrown: the document is then
// refused as a whole.
void noteError(HPDF_STATUS, HPDF_STATUS, void* failed) { *static_cast<bool*>(failed) = true; }

}  // namespace

HPDF_Doc newPdfDocument(bool& failed) {
    HPDF_Doc pdf = HPDF_New(noteError, &failed);
    if (pdf != nullptr) HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    return pdf;
}

bool finishPdfDocument(HPDF_Doc pdf, const bool& failed, std::string& document) {
    document.clear();
    bool readFailed = false;
    if (!failed && HPDF_SaveToStream(pdf) == HPDF_OK) {
        const HPDF_UINT32 total = HPDF_GetStreamSize(pdf);
        // size goes in as the room available and comes back as the bytes read; a short read
        // refuses the document.
        HPDF_UINT32 size = total;
        document.resize(total);
        HPDF_ResetStream(pdf);
        HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(document.data()), &size);
        if (size != total) readFailed = true;
    }
    HPDF_Free(pdf);
    // failed is tested again because saving or reading may have set it through noteError.
    if (failed || readFailed || document.empty()) {
        document.clear();
        return false;
    }
    return true;
}

}  // namespace platform
