#pragma once

namespace larkspan {

// How a book's owner came out of asking the host whether double clicks may order: the host had its say
// (IsOrder holds it); it could not be asked or did not answer in time; or an end of the session ended the
// wait first. A relay that fails gives the value-initialised NoAnswer.
enum class CheckAnswer { NoAnswer, Answered, Ended };

} // namespace larkspan
