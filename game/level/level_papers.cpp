/*
 * Makes the paper pages that fall away when a stage is won or a level is lost. A sprite page takes
 * the place of the HUD's paper image, and the stage and a copy of the question are parented to it,
 * so that one tween carries them all. The page for a win is made once and used again, while a fail
 * makes new pages for all active papers. Both share a single text copy, which moves from page to
 * page. After a win the caller has to call HidePages when the fall is over; a fail does so itself.
 */
#include "game/level/level_papers.h"

#include "engine/text/world_text.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/animation/paper_animator.h"
#include "game/level/stage/level_stage_base.h"

namespace pondero {

REGISTER_COMPONENT(LevelPapers);

Tween LevelPapers::TearOffTopPage(IGameplayHud& hud, const Ref<LevelStageBase>& stage,
                                  const Ref<Object>& mark) {
  // The last active paper is the one on top. At least one has to be active here.
  const Ref<Image> top = hud.ActivePapers().back();
  Ref<StageCompletePaperController>& page = _stageCompletePaperController;
  if (page) {
    page->Show();
    page->SetStageNo(stage->StageNo());
    // The last fall has moved the page, so it is laid over the image afresh each time.
    UIToSpriteMatcher::MatchSpriteToUI(top, page->SpriteRenderer());
  } else {
    page = PaperAnimator::InstantiatePaper(_stageCompletePaperPrefab, stage->StageNo(), top, {},
                                           true, this);
  }
  top->Hide();
  // The caller takes the stage back once the fall is over; until then it moves with the page.
  stage->SetParent(page);
  mark->SetParent(page);
  CreateQuestionTextCopy(hud, page);
  return PaperAnimator::CreateStageCompletePaperAnimation(page->SpriteRenderer(), animationCurve);
}

Task<> LevelPapers::CreateFailPaperAnimationAsync(Ref<IGameplayHud> hud,
                                                  Ref<LevelStageBase> stage) {
  const List<Ref<Image>> images = hud->ActivePapers();
  const int count = images.Count();
  if (count == 0) {
    Log::Error("No active papers found for fail animation!");
    co_return;
  }
  std::vector<AnyTask> falls;
  Ref<Sprite> page;
  for (int i = 0; i < count; ++i) {
    page = PaperAnimator::InstantiatePaper(_stageCompletePaperPrefab, stage->StageNo(), images[i],
                                           fmt::format("FailPaper_{}", i + 1), true, this)
               ->SpriteRenderer();
    // Later images lie higher in the pile, so their pages are drawn in front.
    page->order += i;
    images[i]->Hide();
    // Three at a time, from the top.
    const int groupsAbove = (count - 1 - i) / 3;
    // With seven papers, pages 6, 5 and 4 fall at once, 3, 2 and 1 after half a second, and page 0
    // after a full second.
    falls.push_back(PaperAnimator::CreateFailPaperAnimation(page, i, count)
                        .SetDelay(0.5f * static_cast<float>(groupsAbove))
                        .Finished());
  }
  // The loop leaves the topmost page in this variable, so the stage and the question go with the
  // first group.
  stage->SetParent(page);
  CreateQuestionTextCopy(*hud, page);
  co_await WhenAll(falls);
  // This object may have been destroyed during the falls.
  if (IsAlive()) HidePages();
}

void LevelPapers::HidePages() {
  for (const Ref<Object>& page : Children()) page->Hide();
}

void LevelPapers::CreateQuestionTextCopy(IGameplayHud& hud, const Ref<Object>& page) {
  if (!_copiedQuestionText) _copiedQuestionText = Object::Create("CopiedQuestionText", this);
  // Taken off the last page and straightened, since that page's fall may have left it turned or
  // scaled.
  _copiedQuestionText->SetParent(this);
  _copiedQuestionText->SetAngles({});
  _copiedQuestionText->SetScale(1);

  const Ref<Label> question = hud.QuestionTmp();
  const Box box = question->GetRect()->WorldBox();
  const Ref<WorldText> copy = _copiedQuestionText->GetOrAdd<WorldText>();
  copy->text = question->Text();
  copy->color = question->color;
  copy->size = box.Size();
  copy->sortingLayer = "UI";
  // The label's size is in its own units, so its world scale is applied: 40 at a scale of 0.01
  // gives 0.4.
  copy->style = {.fontSize = question->FontSize() * question->WorldScale().x,
                 .font = question->font,
                 .align = question->align,
                 .verticalAlign = question->verticalAlign,
                 .wrap = question->wrap,
                 .rightToLeft = question->rightToLeft,
                 .lineSpacing = question->lineSpacing};
  // Placed over the label while still outside the page, and only then handed to it.
  _copiedQuestionText->SetPosition(box.Center());
  _copiedQuestionText->SetParent(page);
  _copiedQuestionText->Show();
}

}  // namespace pondero
