#pragma once
// Why --add could not read a file's own description, as the last field of
// its "unread" line.
#include <chrono>
#include <string>

#include "platform/archives/archives.h"

// A short text for a read that failed (DescriptionUnread): "timed out after
// 10 s", "unar failed", "damaged", ... `timeLimit` is the read's bound.
std::string UnreadReason(const archives::ArchiveRead& read, std::chrono::milliseconds timeLimit);
