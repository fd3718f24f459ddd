// A printer for tests and fuzzing that keeps a print command's bytes in
// memory: it is always ready, never refuses a write, and lets an observer
// look on (at the screen, say) at each write before its bytes are kept.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/printer_port.h"

class CapturePrinter : public platform::PrinterSink {
public:
    explicit CapturePrinter(std::string& job, std::function<void()> atEachWrite = {})
        : job(job), atEachWrite(std::move(atEachWrite)) {}

    bool write(const void* bytes, std::size_t count) override {
        if (closed) return false;
        if (atEachWrite) atEachWrite();
        job.append(static_cast<const char*>(bytes), count);
        return true;
    }
    bool close() override {
        closed = true;
        return true;
    }

    // An opener for the print command that prints into `job`.
    static std::function<std::unique_ptr<platform::PrinterSink>()> into(std::string& job,
                                                                        std::function<void()> atEachWrite = {}) {
        return [&job, atEachWrite] { return std::make_unique<CapturePrinter>(job, atEachWrite); };
    }

private:
    std::string& job;
    std::function<void()> atEachWrite;
    bool closed = false;
};
