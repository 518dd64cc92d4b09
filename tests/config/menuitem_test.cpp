/*
 * Menu item records: creation, numbering into the command table, the search
 * by command id, and release.
 */
#include <gtest/gtest.h>
#include "support.h"

class MenuItems : public ::testing::Test {
  protected:
    void SetUp() override { tpt::ResetLibraryState(); }
};

TEST_F(MenuItems, ANewRecordIsEmpty)
{
    /* The heap hands a freed block out again: one full of text first. */
    MenuItem *used = nullptr;
    NewMenuItem(&used);
    ASSERT_NE(used, nullptr);
    FillMemory(used, sizeof *used, 'x');
    FreeMenuItem(used);
    MenuItem *item = (MenuItem *)1;
    NewMenuItem(&item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ownerMenu, nullptr);
    EXPECT_EQ(item->kind, 0);
    EXPECT_EQ(item->commandId, 0);
    for (const char *text : {item->label, item->url, item->suffix, item->query,
                             item->collectionLabel, item->keyword})
        EXPECT_STREQ(text, "");
    for (MenuItem *link : {item->children, item->parent, item->next, item->prev,
                           item->collection})
        EXPECT_EQ(link, nullptr);
    /* It is a fixed block of the global heap. */
    HGLOBAL block = GlobalHandle(item);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalFlags(block) & GMEM_DISCARDABLE, 0u);
    EXPECT_GE(GlobalSize(block), sizeof(MenuItem));
    FreeMenuItem(item);
}

TEST_F(MenuItems, NumberingFillsTheTableAndStopsAtItsEnd)
{
    std::vector<MenuItem *> items(257);
    for (MenuItem *&item : items)
        NewMenuItem(&item);
    for (int i = 0; i < 256; i++) {
        EXPECT_EQ(AssignCommandId(items[i]), 1);
        EXPECT_EQ(items[i]->commandId, 7551 + i);
        EXPECT_EQ(configState.commandTable[i], items[i]);
    }
    EXPECT_EQ(items[255]->commandId, 7806);
    /* The 257th stays unnumbered; no slot is overwritten. */
    EXPECT_EQ(AssignCommandId(items[256]), 0);
    EXPECT_EQ(items[256]->commandId, 0);
    EXPECT_EQ(configState.commandTable[0], items[0]);
    EXPECT_EQ(configState.commandTable[255], items[255]);
    EXPECT_EQ(configState.commandIdCounter, 256);
    /* After a teardown numbering starts again at 7551. */
    configState.commandIdCounter = 0;
    EXPECT_EQ(AssignCommandId(items[256]), 1);
    EXPECT_EQ(items[256]->commandId, 7551);
    for (MenuItem *item : items)
        FreeMenuItem(item);
}

/* main: A, P(pull-right: P1, Q(pull-right: Q1)), ADD(108: X), B */
TEST_F(MenuItems, FindSearchesSubmenusFirstAndSkipsAddMenuItems)
{
    MenuItem *head = nullptr;
    NewMenuItem(&head);
    MenuItem *a = head;
    a->kind = KIND_KV_SEARCH;
    AssignCommandId(a);
    NewMenuItem(&a->next);
    MenuItem *p = a->next;
    p->prev = a;
    p->kind = KIND_PULLRIGHT;
    AssignCommandId(p);
    NewMenuItem(&p->children);
    MenuItem *p1 = p->children;
    p1->parent = p;
    p1->kind = KIND_OT_GOTO;
    AssignCommandId(p1);
    NewMenuItem(&p1->next);
    MenuItem *q = p1->next;
    q->kind = KIND_PULLRIGHT;
    AssignCommandId(q);
    NewMenuItem(&q->children);
    MenuItem *q1 = q->children;
    q1->kind = KIND_OT_SEARCH;
    AssignCommandId(q1);
    NewMenuItem(&p->next);
    MenuItem *add = p->next;
    add->kind = KIND_ADD_MENU_ITEMS;
    AssignCommandId(add);
    NewMenuItem(&add->children);
    MenuItem *x = add->children;
    x->kind = KIND_OT_GOTO;
    AssignCommandId(x);
    NewMenuItem(&add->next);
    MenuItem *b = add->next;
    b->kind = KIND_KV_SEARCH;
    AssignCommandId(b);

    EXPECT_EQ(FindMenuItem(a->commandId, head), a);
    EXPECT_EQ(FindMenuItem(p->commandId, head), p);
    EXPECT_EQ(FindMenuItem(p1->commandId, head), p1);
    EXPECT_EQ(FindMenuItem(q1->commandId, head), q1);
    EXPECT_EQ(FindMenuItem(b->commandId, head), b);
    EXPECT_EQ(FindMenuItem(x->commandId, head), nullptr);
    EXPECT_EQ(FindMenuItem(9999, head), nullptr);
    EXPECT_EQ(FindMenuItem(a->commandId, nullptr), nullptr);
    EXPECT_LT(p->commandId, p1->commandId);

    /* Children are looked at before the pull-right: give a child the
     * pull-right's id and the child is found. */
    q1->commandId = p->commandId;
    EXPECT_EQ(FindMenuItem(p->commandId, head), q1);

    for (MenuItem *item : {a, p, p1, q, q1, add, x, b})
        FreeMenuItem(item);
}
