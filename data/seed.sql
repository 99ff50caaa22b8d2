-- Shipped rows. The administrator's initial password is stored as plain
-- text; every password the program writes is stored hashed.
INSERT INTO user_table (user_name, user_password, user_qx) VALUES ('Admin', '9517', '系统管理员');

INSERT INTO dot_set (dot_sl, dot_je, dot_bfb, dot_tj) VALUES (2, 2, 2, 3);

-- Both directions of every pair of volume units and of weight units.
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方米', '立方厘米', 1000000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方米', '立方毫米', 1000000000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方厘米', '立方米', 1e-06);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方厘米', '立方毫米', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方毫米', '立方米', 1e-09);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方毫米', '立方厘米', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '公斤', 1.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '斤', 2.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '克', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '千克', 1.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '斤', 2.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '克', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '千克', 0.5);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '公斤', 0.5);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '克', 500.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '千克', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '公斤', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '斤', 0.002);

-- Raw-material list columns 2 to 19, one per shown field; the label index is
-- the dialogs' caption label of the field (0 to 17).
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('12', '编号', '编号', 'L', 'T', 80, 'text', 1, 0, 'ylsx_id');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('13', '原料名称', '原料名称', 'L', 'T', 120, 'text', 2, 1, 'ylsx_name');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('14', '别名', '别名', 'L', 'T', 90, 'text', 3, 2, 'ylsx_bm');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('15', '型号', '型号', 'L', 'T', 80, 'text', 4, 3, 'ylsx_xh');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('16', '规格', '规格', 'L', 'T', 80, 'text', 5, 4, 'ylsx_gg');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('17', '产地', '产地', 'L', 'T', 80, 'combo', 6, 5, 'ylsx_cd');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('18', '包装', '包装', 'L', 'T', 70, 'combo', 7, 6, 'ylsx_bz');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('19', '计量单位', '计量单位', 'M', 'T', 70, 'combo', 8, 7, 'ylsx_jldw');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('20', '原料类别', '原料类别', 'L', 'T', 90, 'combo', 9, 8, 'ylsx_yllb');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('21', '进货单价', '进货单价', 'R', 'T', 80, 'money', 10, 9, 'ylsx_jhdj');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('22', '库存上限', '库存上限', 'R', 'T', 80, 'weight', 11, 10, 'ylsx_kcsx');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('23', '库存下限', '库存下限', 'R', 'T', 80, 'weight', 12, 11, 'ylsx_kcxx');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('24', '说明', '说明', 'L', 'T', 150, 'text', 13, 12, 'ylsx_sm');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('25', '自定义1', '自定义1', 'L', 'T', 80, 'text', 14, 13, 'ylsx_zdy1');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('26', '自定义2', '自定义2', 'L', 'T', 80, 'text', 15, 14, 'ylsx_zdy2');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('27', '自定义3', '自定义3', 'L', 'T', 80, 'text', 16, 15, 'ylsx_zdy3');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('28', '自定义4', '自定义4', 'L', 'T', 80, 'text', 17, 16, 'ylsx_zdy4');
INSERT INTO ylsx_grid_set (ylsx_grid_id, ylsx_grid_name1, ylsx_grid_name2, ylsx_grid_alignment, ylsx_grid_visible, ylsx_grid_width, ylsx_grid_type, ylsx_grid_code, ylsx_grid_label, ylsx_grid_zd) VALUES ('29', '自定义5', '自定义5', 'L', 'T', 80, 'text', 18, 17, 'ylsx_zdy5');

-- Category list columns 1 to 3: top, middle and leaf name.
INSERT INTO yllb_grid_set (yllb_grid_id, yllb_grid_name2, yllb_grid_alignment, yllb_grid_visible, yllb_grid_width, yllb_grid_type) VALUES ('11', '爷分类', 'L', 'T', 120, 'text');
INSERT INTO yllb_grid_set (yllb_grid_id, yllb_grid_name2, yllb_grid_alignment, yllb_grid_visible, yllb_grid_width, yllb_grid_type) VALUES ('12', '父分类', 'L', 'T', 120, 'text');
INSERT INTO yllb_grid_set (yllb_grid_id, yllb_grid_name2, yllb_grid_alignment, yllb_grid_visible, yllb_grid_width, yllb_grid_type) VALUES ('13', '原料分类', 'L', 'T', 150, 'text');

-- Product list columns 2 to 19, one per shown field; the label index is the
-- dialogs' caption label of the field (0 to 17).
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('12', '编号', '编号', 'L', 'T', 80, 'text', 1, 0, 'cpsx_ID');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('13', '产品名称', '产品名称', 'L', 'T', 120, 'text', 2, 1, 'cpsx_name');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('14', '别名', '别名', 'L', 'T', 90, 'text', 3, 2, 'cpsx_bm');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('15', '型号', '型号', 'L', 'T', 80, 'text', 4, 3, 'cpsx_xh');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('16', '规格', '规格', 'L', 'T', 80, 'text', 5, 4, 'cpsx_gg');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('17', '包装', '包装', 'L', 'T', 70, 'combo', 6, 5, 'cpsx_bz');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('18', '计量单位', '计量单位', 'M', 'T', 70, 'combo', 7, 6, 'cpsx_jldw');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('19', '产品类别', '产品类别', 'L', 'T', 90, 'combo', 8, 7, 'cpsx_yllb');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('20', '销售单价', '销售单价', 'R', 'T', 80, 'money', 9, 8, 'cpsx_jhdj');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('21', '库存上限', '库存上限', 'R', 'T', 80, 'weight', 10, 9, 'cpsx_kcsx');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('22', '库存下限', '库存下限', 'R', 'T', 80, 'weight', 11, 10, 'cpsx_kcxx');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('23', '说明', '说明', 'L', 'T', 150, 'text', 12, 11, 'cpsx_sm');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('24', '自定义1', '自定义1', 'L', 'T', 80, 'text', 13, 12, 'cpsx_zdy1');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('25', '自定义2', '自定义2', 'L', 'T', 80, 'text', 14, 13, 'cpsx_zdy2');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('26', '自定义3', '自定义3', 'L', 'T', 80, 'text', 15, 14, 'cpsx_zdy3');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('27', '自定义4', '自定义4', 'L', 'T', 80, 'text', 16, 15, 'cpsx_zdy4');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('28', '自定义5', '自定义5', 'L', 'T', 80, 'text', 17, 16, 'cpsx_zdy5');
INSERT INTO cpsx_grid_set (cpsx_grid_id, cpsx_grid_name1, cpsx_grid_name2, cpsx_grid_alignment, cpsx_grid_visible, cpsx_grid_width, cpsx_grid_type, cpsx_grid_code, cpsx_grid_label, cpsx_grid_zd) VALUES ('29', '自定义6', '自定义6', 'L', 'T', 80, 'text', 18, 17, 'cpsx_zdy6');

-- Product category list columns 1 to 3: top, middle and leaf name.
INSERT INTO cplb_grid_set (cplb_grid_id, cplb_grid_name2, cplb_grid_alignment, cplb_grid_visible, cplb_grid_width, cplb_grid_type) VALUES ('11', '爷分类', 'L', 'T', 120, 'text');
INSERT INTO cplb_grid_set (cplb_grid_id, cplb_grid_name2, cplb_grid_alignment, cplb_grid_visible, cplb_grid_width, cplb_grid_type) VALUES ('12', '父分类', 'L', 'T', 120, 'text');
INSERT INTO cplb_grid_set (cplb_grid_id, cplb_grid_name2, cplb_grid_alignment, cplb_grid_visible, cplb_grid_width, cplb_grid_type) VALUES ('13', '产品分类', 'L', 'T', 150, 'text');

-- Production order task grid columns 2 to 14, in the fixed task-row order.
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('12', '样式类别', 'L', 'T', 90, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('13', '样式名称', 'L', 'T', 100, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('14', '客户名称', 'L', 'T', 110, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('15', '数量', 'R', 'T', 50, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('16', '长度', 'R', 'T', 55, 'cd');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('17', '宽度', 'R', 'T', 55, 'cd');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('18', '厚度', 'R', 'T', 55, 'cd');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('19', '单位体积', 'R', 'T', 70, 'tj');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('20', '体积合计', 'R', 'T', 70, 'tj');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('21', '体积单位', 'M', 'T', 60, 'text');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('22', '单位重量', 'R', 'T', 70, 'weight');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('23', '重量合计', 'R', 'T', 70, 'weight');
INSERT INTO sc_tx_grid_set (sc_tx_grid_id, sc_tx_grid_name2, sc_tx_grid_alignment, sc_tx_grid_visible, sc_tx_grid_width, sc_tx_grid_type) VALUES ('24', '重量单位', 'M', 'T', 60, 'text');

-- Production order raw-material grid columns, found by their captions.
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('12', '序号', 'M', 'T', 40, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('13', '编号', 'L', 'T', 70, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('14', '原料名称', 'L', 'T', 100, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('15', '别名', 'L', 'T', 70, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('16', '百分比', 'R', 'T', 60, 'bfb');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('17', '用量', 'R', 'T', 70, 'weight');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('18', '计量单位', 'M', 'T', 60, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('19', '型号', 'L', 'T', 60, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('20', '规格', 'L', 'T', 60, 'text');
INSERT INTO sc_pf_grid_set (sc_pf_grid_id, sc_pf_grid_name2, sc_pf_grid_alignment, sc_pf_grid_visible, sc_pf_grid_width, sc_pf_grid_type) VALUES ('21', '产地', 'L', 'T', 60, 'text');
