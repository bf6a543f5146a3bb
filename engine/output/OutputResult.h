#pragma once

#include <QString>

namespace korva {

// How an output ended. Failures carry a message for the user.
struct OutputResult
{
    enum Outcome { Success, Cancelled, FileError, PrintError };

    Outcome outcome = Success;
    QString message;
    int pages = 0; // pages written or printed
    // Cancelled in the print dialog, before anything ran: the user has
    // already said no, so nothing more is shown.
    bool declinedInDialog = false;

    bool ok() const { return outcome == Success; }
    static OutputResult success(int pages) { return {Success, {}, pages}; }
    static OutputResult cancelled() { return {Cancelled, {}, 0}; }
    static OutputResult declined() { return {Cancelled, {}, 0, true}; }
    static OutputResult fileError(QString message) { return {FileError, std::move(message), 0}; }
    static OutputResult printError(QString message) { return {PrintError, std::move(message), 0}; }
};

} // namespace korva
