#pragma once

// Replaces "prelog.txt" with the start-up marks reached so far, so a failed start shows where
// it stopped. A file that cannot be written is passed over.
void writePrelog(const char* text);
