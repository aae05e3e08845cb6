#include "projectfile/ProjectLimits.h"

namespace ORV {

ProjectFileVerdict JudgeProjectFile(const ProjectFileSizes& sizes) {
  if (sizes.body > kMaxBodyBytes || sizes.file > kMaxProjectHeadBytes + kMaxBodyBytes)
    return ProjectFileVerdict::BodyTooLong;
  DecodeBudget budget(sizes.file);
  if (sizes.container > MostContainerBytes(sizes.file) || !budget.Take(sizes.decoded))
    return ProjectFileVerdict::TooMuchToDecode;
  return ProjectFileVerdict::Admitted;
}

}  // namespace ORV
