// Resource ids of TScaleUnCorrectDlg; shared by its .rc template and its window code.
#pragma once

#define IDD_ScaleUnCorrectDlg 4200
#define IDC_ScaleDwgNameLabel 4201
#define IDC_ScaleLabel1 4202
#define IDC_ScaleLabel 4203
#define IDC_ScaleLabel2 4204
#define IDC_ScaleLabel3 4205
#define IDC_AnotherCheckBox 4206
#define IDC_ScaleFreeScaleBtn 4207
#define IDC_ScaleBtn 4208
#define IDC_ScalePrintCancelBtn 4209
