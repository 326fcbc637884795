// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/reason.h"

#include "reasons/export_reason.h"
#include "reasons/file_reason.h"
#include "reasons/pose_reason.h"
#include "reasons/recovery_reason.h"
#include "reasons/scene_reason.h"

// Passes an outcome to the function that words its family of codes. A range includes its first
// code and excludes its end marker; the first match wins, so ranges must not overlap. A code in
// none gives an empty string.
std::string describe(const Outcome& status) {
    if (status.code >= kFileCannotOpen && status.code < kFileCodeEnd) return describeFileCode(status);
    if (status.code >= kExportNoFrames && status.code < kExportCodeEnd) return describeExportCode(status);
    if (status.code >= kRecoveryNoHome && status.code < kRecoveryCodeEnd) return describeRecoveryCode(status);
    if (status.code >= kSceneFull && status.code < kSceneCodeEnd) return describeSceneCode(status);
    if (status.code >= kPoseNameEmpty && status.code < kPoseCodeEnd) return describePoseCode(status);
    return std::string();
}
