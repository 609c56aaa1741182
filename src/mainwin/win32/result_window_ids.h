// Resource ids of TResultForm; shared by its .rc template and its window code.
#pragma once

#define IDD_TResultForm 4600
#define IDC_ClosingLabel 4601
#define IDC_DrawingCountLabel 4602
#define IDC_SheetCountLabel 4603
#define IDC_ResultListView 4604
#define IDC_CopyBtn 4605
#define IDC_SaveCsvBtn 4606
#define IDC_CloseBtn 4607
#define IDC_RecordOpenBtn 4608
