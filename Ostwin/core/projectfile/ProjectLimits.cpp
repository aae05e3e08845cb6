/*
 * Judges a file by its body's length first, then by whether the budget's charges fit what that
 * body backs.
 */
#include "projectfile/ProjectLimits.h"

namespace ORV {

ProjectFileVerdict JudgeProjectFile(std::size_t body, const DecodeBudget& budget) {
  if (body > kMaxBodyBytes) return ProjectFileVerdict::BodyTooLong;
  // Passing body caps the backing even for a writer's budget made without a known body length.
  return budget.Fits(body) ? ProjectFileVerdict::Admitted : ProjectFileVerdict::TooMuchToDecode;
}

}  // namespace ORV
