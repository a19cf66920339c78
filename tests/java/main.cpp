// The JNI tests share one embedded JVM: a process can start only one, ever.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/java/Jvm.h"

namespace {

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::vector<std::string> classPath;
    std::stringstream jars(SLIDESTACK_JAVA_CLASS_PATH);
    for (std::string jar; std::getline(jars, jar, ':');) classPath.push_back(jar);
    ASSERT_TRUE(Engine::Java::Jvm::CreateVm(classPath)) << "the JVM did not start";
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
  return RUN_ALL_TESTS();
}
