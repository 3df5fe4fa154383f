// The seeds of the document fuzz targets: each must load in a new document of its kind. With
// TARVEL_DOC_SEED_DIR set they are also written there (fuzz/corpus/thin_document/ and
// fuzz/corpus/massive_document/ below it).
#include "doc/mtvldoc.h"
#include "doc_support.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"

namespace doctest {
namespace {

using SeedTest = DocTest;

TEST_F(SeedTest, FuzzSeedsLoad) {
  // Two lists, because the bytes of a thin-walled and of a massive document are loaded back into
  // different document classes. Each block stores its own document, so no seed carries state from
  // another.
  std::vector<std::pair<std::string, std::vector<BYTE>>> thin, massive;
  {
    CThTvlDoc d;
    thin.emplace_back("empty.tvt", Store(d));
  }
  {
    CThTvlDoc d;
    AddIPE(d);
    // The literal is split after \xA7 because a hex escape takes every hex digit that follows:
    // "\xA71" would be read as one character.
    d.m_pComment = new CString(
        "Web \xA7"
        "1");
    d.m_bSubmitComment = false;
    d.AddNode(static_cast<CGraph*>(d.GetCrSectComp()->CObList::GetHead())->GetNodeAt(0), nullptr);
    thin.emplace_back("ipe_comment_linked.tvt", Store(d));
  }
  {
    CThTvlDoc d;
    CMaterial* s = Material(d, "Default");
    // The thin-walled creators receive the compound as an argument; the massive sections below are
    // added with AddTail instead.
    tvlthin::CreateRing(50, 2, 8, s, d.GetThinWalled());
    tvlthin::CreateRect(10, 80, s, d.GetThinWalled());
    thin.emplace_back("ring_rect.tvt", Store(d));
  }
  {
    CMTvlDoc d;
    massive.emplace_back("empty.tvm", Store(d));
  }
  {
    CMTvlDoc d;
    CTvlMSect* r = CTvlMSect::CreateRect(100, 50, Material(d, "Default"));
    d.GetMassive()->AddTail(r);
    d.m_pComment = new CString("\xA7 block");
    d.AddNode(r->GetNodeAt(0), new CObList);
    massive.emplace_back("rect_comment_linked.tvm", Store(d));
  }
  {
    CMTvlDoc d;
    CTvlMSect* r = CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, Material(d, "Default"), 4);
    // A null section ends the test here, before any seed is loaded or written.
    ASSERT_NE(r, nullptr);
    d.GetMassive()->AddTail(r);
    massive.emplace_back("ipe.tvm", Store(d));
  }
  const char* dir = std::getenv("TARVEL_DOC_SEED_DIR");
  // makeDoc gives each seed a new document. A failed load does not stop the loop, and the seed's
  // name identifies it.
  auto check = [&](auto makeDoc, const auto& seeds, const char* sub) {
    for (const auto& [name, bytes] : seeds) {
      auto doc = makeDoc();
      EXPECT_NO_THROW(Load(*doc, bytes)) << name;
      // With the variable set to "out", the first seed goes to out/thin_document/empty.tvt.
      if (dir) WriteFile(std::string(dir) + "/" + sub + "/" + name, bytes);
    }
  };
  check([] { return std::make_unique<CThTvlDoc>(); }, thin, "thin_document");
  check([] { return std::make_unique<CMTvlDoc>(); }, massive, "massive_document");
}

}  // namespace
}  // namespace doctest
