// The printer as a PDF document: the job kept whole and made into a
// document at the close.
#include <new>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/printer_sinks.h"

namespace platform {

namespace {

// The document is made only at the close, from the whole job, and written
// beside its file before it replaces it: a failed or cancelled print never
// leaves part of a document. It is written whole at once, so it goes only
// to a file, where that write cannot stall the program.
class DocumentSink : public PrinterSink {
public:
    DocumentSink(std::string path, PrintJobConverter converter) : path(std::move(path)), converter(converter) {}
    ~DocumentSink() override { close(); }

    // Keeping the bytes can fail only for want of memory, which is then a
    // write fault like a full disk; the rest of the job is dropped.
    bool write(const void* bytes, std::size_t count) override {
        if (!open || lost) return false;
        try {
            job.append(static_cast<const char*>(bytes), count);
        } catch (const std::bad_alloc&) {
            lost = true;
            reportWriteFault();
            return false;
        }
        return true;
    }

    // A job with a part missing was reported when the part was lost; it
    // makes no document, so that the file keeps what it held.
    bool close() override {
        if (!open) return true;
        open = false;
        std::string document;
        const bool written = !lost && converter(job.data(), job.size(), document) &&
                             replaceFile(path.c_str(), document.data(), document.size());
        job.clear();
        job.shrink_to_fit();
        if (!written && !lost) reportWriteFault();
        return written;
    }

private:
    std::string path;
    PrintJobConverter converter;
    std::string job;    // the command's bytes so far
    bool open = true;
    bool lost = false;  // part of the job could not be kept
};

}  // namespace

std::unique_ptr<PrinterSink> openDocumentSink(const std::string& path, PrintJobConverter converter) {
    if (converter == nullptr || path.empty() || path == "-" || !isRegularOrAbsent(path.c_str()) ||
        !canReplaceFile(path.c_str())) {
        return nullptr;
    }
    return std::make_unique<DocumentSink>(path, converter);
}

}  // namespace platform
