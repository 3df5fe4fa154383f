// Lists and arrays: walks, inserts and removals, typed wrappers, storage of the collections.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "test_classes.h"

// Every member of the templates compiles.
template class CList<int, int>;
// Ordinary use of a template compiles just the members that get called; an explicit instantiation
// like these compiles the rest too, so a broken member shows up even if no test calls it.
template class CArray<double, double>;
template class CTypedPtrList<CObList, CTestNode*>;
template class CTypedPtrList<CPtrList, int*>;
template class CTypedPtrArray<CObArray, CTestNode*>;
template class CTypedPtrArray<CPtrArray, int*>;

namespace {

// Flattens the list to its node values so that one comparison checks both order and content.
// GetNext returns the element at pos and moves pos on; it becomes null after the tail, and an
// empty list starts with null, which gives an empty vector.
std::vector<int> Values(const CTypedPtrList<CObList, CTestNode*>& list) {
  std::vector<int> v;
  for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos)->m_nValue);
  return v;
}

TEST(MfcLists, WalkInsertRemove) {
  CTestNode n1(1), n2(2), n3(3), n4(4);
  CTypedPtrList<CObList, CTestNode*> list;
  list.AddTail(&n2);
  list.AddHead(&n1);
  POSITION p3 = list.AddTail(&n3);
  // p3 still names n3's node, so 1, 2, 3 becomes 1, 2, 4, 3.
  list.InsertBefore(p3, &n4);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(list.Find(&n4), list.FindIndex(2));
  EXPECT_EQ(list.Find(&n1, list.GetHeadPosition()), nullptr);  // search starts after the head
  list.RemoveAt(list.Find(&n4));
  list.InsertAfter(list.GetHeadPosition(), &n4);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 4, 2, 3}));
  EXPECT_EQ(list.RemoveHead(), &n1);
  EXPECT_EQ(list.RemoveTail(), &n3);
  EXPECT_EQ(list.GetHead(), &n4);
  EXPECT_EQ(list.GetTail(), &n2);
  POSITION back = list.GetTailPosition();
  // GetPrev returns n2 and moves back to the node before it, so the next line must come second to
  // see n4.
  EXPECT_EQ(list.GetPrev(back), &n2);
  EXPECT_EQ(list.GetAt(back), &n4);
  EXPECT_EQ(list.GetCount(), 2);
  // Removing while walking: the walk takes the next position first.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION at = pos;
    if (list.GetNext(pos) == &n4) list.RemoveAt(at);
  }
  EXPECT_EQ(Values(list), (std::vector<int>{2}));
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

// A class that is itself a list, as a graph of nodes is.
class CTestGraph : public CObList {};

TEST(MfcLists, ListArgumentsAppendListsButDerivedObjectsAreElements) {
  CTestNode n1(1), n2(2);
  CObList src;
  src.AddTail(&n1);
  src.AddTail(&n2);
  CObList dst;
  dst.AddTail(&src);  // a CObList*: its elements
  dst.AddHead(&src);
  EXPECT_EQ(dst.GetCount(), 4);
  EXPECT_EQ(dst.GetHead(), &n1);
  // The source grows while it is being read, so the append has to stop at the four elements
  // present at the start; a walk to the current tail would never end.
  dst.AddTail(&dst);  // to itself: each element once more
  EXPECT_EQ(dst.GetCount(), 8);
  CTestGraph graph;
  CObList sections;
  // Between plain CObList* and CObject* overloads, C++ would pick CObList* as the nearer base and
  // append the empty graph's zero elements. The count of 1 below pins the other outcome.
  sections.AddTail(&graph);  // an object derived from CObList: one element
  EXPECT_EQ(sections.GetCount(), 1);
  EXPECT_EQ(sections.GetHead(), &graph);
  CTypedPtrList<CObList, CTestNode*> typed, typed2;
  typed.AddTail(&n1);
  typed2.AddTail(&typed);
  typed2.AddHeadList(&typed);
  EXPECT_EQ(typed2.GetCount(), 2);
  CStringList names, more;
  names.AddTail("a");
  more.AddTail(&names);
  more.AddTail(CString("b"));
  EXPECT_EQ(more.GetTail(), "b");
  EXPECT_EQ(more.GetCount(), 2);
  CObList copy(src);
  EXPECT_EQ(copy.GetCount(), 2);
}

TEST(MfcArrays, IndexEditsAndGrowth) {
  CDWordArray a;
  a.Add(10);
  a.Add(30);
  a.InsertAt(1, 20);
  // The size was 3, so indices 3 and 4 are filled with zeros and 7 lands at index 5, giving size
  // 6.
  a.InsertAt(5, 7);  // beyond the end: grows with zeros
  EXPECT_EQ(a.GetSize(), 6);
  EXPECT_EQ(a[1], 20u);
  EXPECT_EQ(a[3], 0u);
  EXPECT_EQ(a.GetAt(5), 7u);
  // Takes out just the two filler zeros, leaving 10, 20, 30, 7.
  a.RemoveAt(3, 2);
  EXPECT_EQ(a.GetUpperBound(), 3);
  a.SetAtGrow(6, 1);
  EXPECT_EQ(a.GetSize(), 7);
  CDWordArray b;
  b.Copy(a);
  // Append returns the index of the first element added, which is the old size, 7.
  EXPECT_EQ(b.Append(a), 7);
  EXPECT_EQ(b.GetSize(), 14);
  // Index 7 is the first one past the end. The statement runs in a child process, so the test goes
  // on afterwards.
  EXPECT_DEATH(a.GetAt(7), "out of bounds");

  CStringArray s;
  s.Add("Nodes");
  s.Add(CString("Edges"));
  s.InsertAt(0, "All");
  EXPECT_EQ(s[0], "All");
  EXPECT_EQ(s.GetAt(2), "Edges");

  CTestNode n(5);
  CTypedPtrArray<CObArray, CTestNode*> typed;
  typed.Add(&n);
  EXPECT_EQ(typed[0]->m_nValue, 5);
}

TEST(MfcCollectionStorage, BytesAndRoundTrip) {
  CTestNode n1(1), n2(2);
  CObList list;
  list.AddTail(&n1);
  list.AddTail(&n2);
  list.AddTail(&n1);
  CStringArray strings;
  strings.Add("ab");
  strings.Add("");
  CWordArray words;
  words.Add(0x0102);
  CMemFile file;
  {
    // The archive buffers its output, so its scope must end before the file's bytes are compared.
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    strings.Serialize(ar);
    words.Serialize(ar);
  }
  // Classes and objects share one numbering in order of first appearance: the class is 1, n1 is 2,
  // n2 is 3. So n2 refers back to the class as 0x8001, and the repeated n1 is stored as just 2.
  const std::vector<BYTE> expect = {0x03, 0x00,  // count
                                    0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'C',  'T',
                                    'e',  's',  't',  'N',  'o',  'd',  'e',         // class
                                    0x01, 0x00, 0x00, 0x00, 0x00, 0x00,              // n1
                                    0x01, 0x80, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,  // n2
                                    0x02, 0x00,                                      // n1 again
                                    0x02, 0x00, 0x02, 'a',  'b',  0x00,              // strings
                                    0x01, 0x00, 0x02, 0x01};                         // words
  EXPECT_EQ(file.GetData(), expect);

  file.SeekToBegin();
  // The collections must be loaded in the order they were stored.
  CArchive ar(&file, CArchive::load);
  CObList back;
  back.SerializeRefs(ar, RUNTIME_CLASS(CTestNode));
  CStringArray strings2;
  strings2.Serialize(ar);
  CWordArray words2;
  words2.Serialize(ar);
  ASSERT_EQ(back.GetCount(), 3);
  // Three positions hold two objects, as the tail repeats the head. The list does not delete its
  // elements, so each distinct object gets one owner here; a third pointer for the tail would
  // delete the first object twice.
  std::unique_ptr<CObject> a(back.GetHead()), b(back.GetAt(back.FindIndex(1)));
  EXPECT_EQ(back.GetTail(), a.get());
  EXPECT_EQ(strings2.GetSize(), 2);
  EXPECT_EQ(strings2[0], "ab");
  EXPECT_EQ(words2[0], 0x0102);
}

TEST(MfcCollectionStorage, OwnedListRejectsSharedAndForeignElements) {
  CTestNode n1(1);
  CTestOther other;
  CObList twice, foreign;
  twice.AddTail(&n1);
  twice.AddTail(&n1);
  foreign.AddTail(&other);
  // Read while n1 and other already exist, so the final comparison concerns just what the loads
  // create.
  const int before = LiveCount::Value();
  for (CObList* src : {&twice, &foreign}) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      src->Serialize(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObList owned;
    EXPECT_THROW(owned.SerializeOwned(ar, RUNTIME_CLASS(CTestNode)), CArchiveException);
    // Elements loaded before the throw may still be in the list and are freed here. GetNext has
    // moved pos on before the delete. An object listed twice would be deleted twice by such a
    // loop, which is why an owned list must refuse shared elements.
    for (POSITION pos = owned.GetHeadPosition(); pos;) delete owned.GetNext(pos);
  }
  EXPECT_EQ(LiveCount::Value(), before);
}

}  // namespace
