// The flag a long evaluation looks at now and then, set from another thread when its value is no longer wanted.
#pragma once

#include <atomic>
#include <cstddef>

#include "engine/KelExceptions.h"

// Null: never cancelled.
using TKelCancel = const std::atomic_bool*;

// Operations between two looks at the flag: a few thousand take well under a millisecond, and a look at this
// distance costs nothing measurable.
inline constexpr std::size_t kKelCancelInterval = 4096;

inline bool KelCancelled(TKelCancel cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// Raises EEvaluationCancelled once the flag is set.
inline void KelStopIfCancelled(TKelCancel cancel) {
    if (KelCancelled(cancel)) throw EEvaluationCancelled();
}
