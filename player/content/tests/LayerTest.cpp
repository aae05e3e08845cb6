// Layers and object instances: OnInit once per layer, depth order, sorting,
// layer selection limits, instance_add (also during a pass), and no layer.
#include "ContentFixture.h"
#include "GameDataWriter.h"

// Builds each case from a compiled script and a data file written by WriteGameData.
class LayerTest : public ContentFixture {
 protected:
  // Object definitions named after script classes, and layers of instances
  // given as (object, x, y).
  void Load(const std::string& script, const std::vector<std::pair<std::string, int>>& objects,
            const std::vector<std::vector<DataInstance>>& layers) {
    // The script is compiled before the data is read, so objects whose names match script classes
    // get those classes.
    ASSERT_EQ(Compile(script), 0);
    GameData data;
    // Every object uses sprite 0, a 4 x 4 white block, and every layer gets a black background.
    data.sprites.push_back({"block", 0, 0, 4, 4, 1, SolidPng(4, 4, 0xFFFFFFFF)});
    for (const auto& [name, depth] : objects) data.objects.push_back({name, 0, depth});
    for (const auto& instances : layers) data.layers.push_back({"layer", instances, 0, 0, 0});
    ASSERT_TRUE(ReadProject(content(), File("data", WriteGameData(data).bytes)));
  }
  float Global(const char* name) {
    float value = -1;
    gsGlobalNumber(context_, gsFindGlobal(context_, name), &value);
    return value;
  }
  LayerFactory& factory() { return *LayerFactory::GetSingleton(); }
};

// Layer 0 holds one instance and layer 1 holds two. In the first frame OnInit runs before OnRun,
// taking order from 0 to 1 to 12, and the second frame makes it 122. Moving to the next layer
// initialises its two instances, so inits becomes 3 and runs becomes 4. Returning to layer 0 adds
// only one run, making 5.
TEST_F(LayerTest, OnInitRunsOncePerLayerBeforeOnRun) {
  Load(
      "var inits, runs, order "
      "object A { OnInit() { inits = inits + 1 order = order * 10 + 1 } "
      "OnRun() { runs = runs + 1 order = order * 10 + 2 } }",
      {{"A", 0}}, {{{0, 1, 1}}, {{0, 2, 2}, {0, 3, 3}}});
  GameFrame();
  GameFrame();
  EXPECT_EQ(Global("inits"), 1.f);
  EXPECT_EQ(Global("runs"), 2.f);
  EXPECT_EQ(Global("order"), 122.f);
  Call(EngineLayerNext, {});
  GameFrame();
  EXPECT_EQ(Global("inits"), 3.f);
  Call(EngineLayerPrev, {});
  GameFrame();
  EXPECT_EQ(Global("inits"), 3.f);  // the first layer's pass does not run again
  EXPECT_EQ(Global("runs"), 5.f);
}

TEST_F(LayerTest, InstancesAreDrawnInDepthOrderStably) {
  // Each draw appends its depth digit: 5, 1, 5 draw as 1, then the first 5,
  // then the second.
  Load(
      "var seen "
      "object Five { OnDraw() { seen = seen * 10 + 5 } } "
      "object One { OnDraw() { seen = seen * 10 + 1 } } "
      "object Late { OnDraw() { seen = seen * 10 + 7 } }",
      {{"Five", 5}, {"One", 1}, {"Late", 5}}, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}});
  GameFrame();
  // seen goes 1, then 15, then 157: depth ascending, with the two depth-5 instances kept in list
  // order.
  EXPECT_EQ(Global("seen"), 157.f);
}

// Five's OnInit turns sorting off during the first frame, before anything is drawn. Five is
// therefore drawn before One even though One has the lower depth, giving 51.
TEST_F(LayerTest, SortingSwitchedOffDrawsInListOrder) {
  Load(
      "var seen "
      "object Five { OnInit() { instance_set_sort(0) } OnDraw() { seen = seen * 10 + 5 } } "
      "object One { OnDraw() { seen = seen * 10 + 1 } }",
      {{"Five", 5}, {"One", 1}}, {{{0, 0, 0}, {1, 0, 0}}});
  GameFrame();
  EXPECT_EQ(Global("seen"), 51.f);
  EXPECT_EQ(Call(EngineInstanceIsSort, {}), std::vector<float>{0});
}

TEST_F(LayerTest, LayerSelectionIsLimitedToTheLayers) {
  // There are three empty layers. Prev at 0 stays at 0, and Next stops at 2. Set clamps -4 to 0
  // and 99 to 2, and truncates 1.9 to 1. A string argument leaves the current layer at 1.
  Load("", {{"A", 0}}, {{}, {}, {}});
  const struct {
    gsNativeFunction function;
    std::vector<Arg> args;
    float current;
  } steps[] = {
      {EngineLayerPrev, {}, 0},    {EngineLayerNext, {}, 1},
      {EngineLayerNext, {}, 2},    {EngineLayerNext, {}, 2},
      {EngineLayerSet, {-4.f}, 0}, {EngineLayerSet, {99.f}, 2},
      {EngineLayerSet, {1.9f}, 1}, {EngineLayerSet, {std::string("0")}, 1},
  };
  for (const auto& step : steps) {
    Call(step.function, step.args);
    EXPECT_EQ(Call(EngineLayerGetCurent, {}), std::vector<float>{step.current});
  }
  EXPECT_EQ(Call(EngineLayerGetCount, {}), std::vector<float>{3});
}

TEST_F(LayerTest, InstanceAddJoinsFromTheNextPass) {
  // Every OnRun adds one more instance: a pass walks only the count it
  // started with, so the runs grow 1, 2, 4.
  Load("var runs object A { OnRun() { runs = runs + 1 instance_add(0, 100, 50) } }", {{"A", 0}},
       {{{0, 0, 0}}});
  // A pass walks only the instances it started with, so the instances go 1, 2, 4, 8 and the
  // cumulative runs go 1, 3 and 7.
  for (float expected : {1.f, 3.f, 7.f}) {
    GameFrame();
    EXPECT_EQ(Global("runs"), expected);
  }
  EXPECT_EQ(Call(EngineInstanceGetCount, {}), std::vector<float>{8});
  // The instance added at run time has no definition index (-1) but still carries object 0's
  // class.
  const Instance& added = factory().Current()->instances.back();
  EXPECT_EQ(added.x, 100.f);
  EXPECT_EQ(added.y, 50.f);
  EXPECT_EQ(added.object, -1);
  EXPECT_NE(added.objectClass, nullptr);
}

TEST_F(LayerTest, InstanceAddOutsideTheObjectsDoesNothing) {
  Load("", {{"A", 0}}, {{}});
  // Only index 0 exists, so -1, 1 and 5000 are all rejected, as is a call with two arguments. A
  // valid add makes one instance and leaves the object count at 1.
  for (float object : {-1.f, 1.f, 5000.f}) Call(EngineInstanceAdd, {object, 0.f, 0.f});
  Call(EngineInstanceAdd, {0.f, 0.f});  // too few arguments
  EXPECT_EQ(Call(EngineInstanceGetCount, {}), std::vector<float>{0});
  Call(EngineInstanceAdd, {0.f, 1.f, 2.f});
  EXPECT_EQ(Call(EngineInstanceGetCount, {}), std::vector<float>{1});
  EXPECT_EQ(Call(EngineObjectGetCount, {}), std::vector<float>{1});
}

TEST_F(LayerTest, ObjectCountOfAnIdIsOneForAnInstanceOfTheLayer) {
  Load("", {{"A", 0}}, {{{0, 0, 0}, {0, 0, 0}}});
  // The second instance's id is used, so the match does not depend on being the first one. An id
  // 100 higher matches nothing.
  const int id = factory().Current()->instances[1].id;
  EXPECT_EQ(Call(EngineInstanceGetObjectCount, {float(id)}), std::vector<float>{1});
  EXPECT_EQ(Call(EngineInstanceGetObjectCount, {float(id + 100)}), std::vector<float>{0});
  // The object definition's own id is not an instance of the layer.
  EXPECT_EQ(Call(EngineInstanceGetObjectCount, {float(content().objects[0]->id)}), std::vector<float>{0});
}

TEST_F(LayerTest, WithoutLayersTheFunctionsDoNothing) {
  // Without layers the current layer is -1 and the count is 0. The calls, a frame and EndCurrent
  // must all run through without drawing on any layer.
  Load("", {{"A", 0}}, {});
  for (gsNativeFunction f : {EngineLayerNext, EngineLayerPrev}) Call(f, {});
  Call(EngineLayerSet, {1.f});
  Call(EngineInstanceAdd, {0.f, 0.f, 0.f});
  Call(EngineInstanceSetSort, {0.f});
  EXPECT_EQ(Call(EngineLayerGetCurent, {}), std::vector<float>{-1});
  EXPECT_EQ(Call(EngineLayerGetCount, {}), std::vector<float>{0});
  EXPECT_EQ(Call(EngineInstanceGetCount, {}), std::vector<float>{0});
  EXPECT_EQ(Call(EngineInstanceIsSort, {}), std::vector<float>{0});
  GameFrame();
  factory().EndCurrent();
}

// Layer 0 has one instance and layer 1 has two. After moving to layer 1, ending counts only its
// two instances, giving 2 rather than 3.
TEST_F(LayerTest, OnEndReachesOnlyTheCurrentLayer) {
  Load("var ends object A { OnEnd() { ends = ends + 1 } }", {{"A", 0}},
       {{{0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}});
  GameFrame();
  Call(EngineLayerNext, {});
  GameFrame();
  factory().EndCurrent();
  EXPECT_EQ(Global("ends"), 2.f);
}

// The 4 x 4 sprite with hotspot (2, 2) at (20, 30) covers x 18 to 21 and y 28 to 31. Pixels around
// it show the red background.
TEST_F(LayerTest, SpritesAreDrawnAtTheInstanceWithTheBackgroundAround) {
  ASSERT_EQ(Compile("object Block { }"), 0);
  GameData data;
  data.sprites.push_back({"block", 2, 2, 4, 4, 1, SolidPng(4, 4, 0xFF00FF00)});
  data.objects.push_back({"Block", 0, 0});
  data.objects.push_back({"NoClass", 0, 0});
  data.layers.push_back({"layer", {{0, 20, 30}, {1, 60, 60}, {0, 65526, 5}}, 255, 0, 0});
  ASSERT_TRUE(ReadProject(content(), File("data", WriteGameData(data).bytes)));
  GameFrame();
  EXPECT_EQ(Pixel(18, 28), 0x00FF00u);  // the hotspot (2, 2) sits on (20, 30)
  EXPECT_EQ(Pixel(21, 31), 0x00FF00u);
  EXPECT_EQ(Pixel(17, 28), 0xFF0000u);
  EXPECT_EQ(Pixel(22, 28), 0xFF0000u);
  EXPECT_EQ(Pixel(59, 59), 0xFF0000u);  // an object without a class is not drawn
  // The written u16 65526 is read back signed as -10, so the sprite spans x -12 to -9 and the left
  // edge keeps the background.
  EXPECT_EQ(Pixel(0, 4), 0xFF0000u);    // x 65526 is -10: off the left edge
}
