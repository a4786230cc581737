#pragma once

namespace qarvel::annexes {

// How a command ended.
enum class RunResult {
    Refused,           // the command only shows its message
    NoMonth,           // no month chosen
    Declined,          // No to the annual question, Cancel in the observation window, or a register
                       // window closed without printing
    NotAvailable,      // its module or window is not part of this version
    NotPrinted,        // the module printed nothing and said why
    Cancelled,         // stopped in the please-wait window: nothing printed or published
    Printed,           // printed, not published
    Published,         // printed and stored in the transparency table
    PublicationFailed, // printed; publishing failed, said why and left the portal as it was
    Stopped,           // printed; the program was asked to end before publishing
};

} // namespace qarvel::annexes
