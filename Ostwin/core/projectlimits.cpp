#include "projectlimits.h"

namespace ORV {

ProjectFileVerdict JudgeProjectFile(const ProjectFileSizes& sizes) {
  if (sizes.body > kMaxBodyBytes || sizes.file > kMaxProjectHeadBytes + kMaxBodyBytes)
    return ProjectFileVerdict::BodyTooLong;
  // What the reader takes from its budget, in the order it takes it.
  DecodeBudget budget(sizes.file);
  if (sizes.container > MostContainerBytes(sizes.file) || !budget.Take(sizes.container) ||
      !budget.Take(sizes.decoded))
    return ProjectFileVerdict::TooMuchToDecode;
  return ProjectFileVerdict::Admitted;
}

}  // namespace ORV
